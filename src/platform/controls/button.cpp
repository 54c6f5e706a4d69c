/*
 * Puts a toolkit push button behind TButton and turns its clicks into BN_CLICKED for the parent.
 * The style bits in Attr.Style decide how MakePeer sets up the widget, and SetDefaultStyle later
 * changes bits and widget together. ClickedByUser goes through the widget's own click, so it
 * reaches the parent by the same clicked signal as the mouse. An owner-drawn button with a parent
 * skips the toolkit's painting and has the parent draw it within the paint event.
 */
#include "platform/controls/button.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/dc.h"
#include "platform/controls/accessible_button_impl.h"
#include "platform/window/window_bridge.h"

namespace {

class TButtonWidget : public TTextPeerWidget<QPushButton> {
 public:
  TButtonWidget(TWindow& window, QWidget* parent, bool ownerDraw)
      : TTextPeerWidget<QPushButton>(window, parent), ownerDraw_(ownerDraw) {}

  QAccessibleInterface* MakeAccessible() override { return MakeButtonAccessible(this, QAccessible::Button); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    TWindow* window = Window();
    // Owner drawing needs a parent to receive WM_DRAWITEM; without one the toolkit paints the
    // button.
    if (!ownerDraw_ || !window || !window->GetParent()) {
      QPushButton::paintEvent(e);
      PaintFocusFrame();
      return;
    }
    QPainter painter(this);
    // Declared after the painter it draws through, so it is destroyed first. The item borrows this
    // context and lives on the stack too, so the parent may use both only while it handles the
    // message.
    std::unique_ptr<TDC> dc = MakePainterDC(painter);
    TDrawItemStruct item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = unsigned(window->GetId());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (isDown() ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0);
    item.hwndItem = window;
    item.hDC = dc.get();
    item.rcItem = TRect::FromSize(0, 0, width(), height());
    window->GetParent()->SendMessage(WM_DRAWITEM, WPARAM(window->GetId()), reinterpret_cast<LPARAM>(&item));
  }

 private:
  // The toolkit's style marks a focused push button only by the colour of
  // its outline, which a default button has anyway: the classic frame around
  // the text shows the focus on every button.
  void PaintFocusFrame() {
    if (!hasFocus() || !this->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    frame.backgroundColor = palette().button().color();
    // The painter that QPushButton::paintEvent used is finished by now; a widget takes one active
    // painter at a time.
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }

  bool ownerDraw_;
};

}  // namespace

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style |= WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  SetClassName("button");
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
  SetClassName("button");
}

void TButton::ClickedByUser() {
  // The cast relies on the peer's outer widget being a QAbstractButton, which a derived class that
  // makes its own peer must keep to. click() does nothing on a disabled button.
  if (TWidgetPeer* peer = Peer()) static_cast<QAbstractButton*>(peer->Outer())->click();
}

void TButton::SetDefaultStyle(bool isDefault) {
  const std::uint32_t kind = Attr.Style & BS_TYPEMASK;
  // The kind is one value under BS_TYPEMASK, not separate flags, so writing a push button kind
  // over a check box or owner-drawn button would change what it is.
  if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) return;
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  if (TWidgetPeer* peer = Peer()) static_cast<QPushButton*>(peer->Outer())->setDefault(isDefault);
}

TWidgetPeer* TButton::MakePeer() {
  const std::uint32_t kind = Attr.Style & BS_TYPEMASK;
  auto* widget = new TButtonWidget(*this, ParentWidgetOf(*this), kind == BS_OWNERDRAW);
  // Enter is handled by TDialog::PreProcessDialogKey, so the toolkit must not make a button
  // default by itself when it gets the focus.
  widget->setAutoDefault(false);
  widget->setDefault(kind == BS_DEFPUSHBUTTON);
  widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  QObject::connect(widget, &QPushButton::clicked, widget, [widget] {
    if (auto* control = static_cast<TControl*>(widget->Window())) control->NotifyParent(BN_CLICKED);
  });
  return widget;
}
