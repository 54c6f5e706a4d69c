/*
 * Paints labels and recessed panels through a TDC laid over a Qt painter. Each paint sets default
 * colours, lets the parent change them by WM_CTLCOLORSTATIC, fills the background and then draws
 * either the shade or the text. A new text also makes a parent dialog run NameByLabels. MakePeer
 * decides whether the widget is a child or a window of its own.
 */
#include "platform/controls/static.h"

#include <QPainter>

#include "platform/controls/dialog.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/dc.h"
#include "platform/window/window_bridge.h"
#include "platform/gdi/system_metrics.h"

namespace {

class TStaticWidget : public TPeerWidget<QWidget> {
 public:
  TStaticWidget(TWindow& window, QWidget* parent) : TPeerWidget<QWidget>(window, parent) {}

  void SetText(const std::string& text) override {
    // The base takes the new text before NameByLabels runs. A parent that is not a TDialog is left
    // out by the cast.
    TPeerWidget<QWidget>::SetText(text);
    TWindow* window = Window();
    if (auto* dialog = window ? dynamic_cast<TDialog*>(window->GetParent()) : nullptr) dialog->NameByLabels();
  }

  // A label reads as its text; a shade frame is only a container.
  QAccessibleInterface* MakeAccessible() override {
    auto* control = static_cast<TStatic*>(Window());
    if (control->GetClassName() == "BorShade") return new TAccessibleWindow(this, QAccessible::Client);
    // The same rule as DT_NOPREFIX in paintEvent; the two must stay in step, or the name read out
    // would differ from the text drawn.
    const bool prefix = !(control->GetStyle() & SS_NOPREFIX) && control->GetClassName() != "BorStatic";
    // The text is fetched at each query, so a later change is read out too; once Window() is null
    // the name is empty.
    return new TAccessibleWindow(this, QAccessible::StaticText, {[this, prefix] {
                                   const TWindow* w = Window();
                                   const QString text = w ? QStringFromCp1252(w->GetText()) : QString();
                                   return prefix ? WithoutMnemonic(text) : text;
                                 }, {}, {}, {}});
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    auto* control = static_cast<TStatic*>(Window());
    if (!control) return;
    QPainter painter(this);
    std::unique_ptr<TDC> dc = MakePainterDC(painter);
    const TRect rect = TRect::FromSize(0, 0, width(), height());
    TWindow* parent = control->GetParent();
    const bool ownBackground = control->HasBkgndColor();
    const TColorRef back = ownBackground ? control->GetBkgndColor() : parent->GetBkgndColor();
    // The defaults go in before the message is sent, since setting them afterwards would overwrite
    // the parent's choice.
    dc->SetBkColor(back);
    dc->SetBkMode(OPAQUE);
    dc->SetTextColor(GetSysColor(isEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // The context lives on this paint's stack, so the parent may use the pointer during the
    // message but must not keep it.
    const LRESULT answer =
        parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(control));
    // The handler may have ended the window, and control is used again below.
    if (!Window()) return;
    // A brush from the parent wins over the control's own colour. With neither, the rectangle is
    // not filled.
    if (answer)
      dc->FillRect(rect, *reinterpret_cast<const TBrush*>(answer));
    else if (ownBackground)
      dc->FillSolidRect(rect, back);
    const std::string& cls = control->GetClassName();
    if (cls == "BorShade") {
      PaintShade(*dc, rect);
      return;
    }
    unsigned format = DT_WORDBREAK;
    // Alignment sits in the low two bits of the style; a value of 3 falls to the default and is
    // drawn left aligned.
    switch (control->GetStyle() & 0x3) {
      case SS_CENTER: format |= DT_CENTER; break;
      case SS_RIGHT: format |= DT_RIGHT; break;
      default: format |= DT_LEFT; break;
    }
    if ((control->GetStyle() & SS_NOPREFIX) || cls == "BorStatic") format |= DT_NOPREFIX;
    dc->DrawText(control->GetText(), rect, format);
  }

 private:
  // A recessed panel: shadow on the top and left edges, highlight on the
  // bottom and right.
  static void PaintShade(TDC& dc, const TRect& r) {
    const TColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    const TColorRef light = GetSysColor(COLOR_BTNHIGHLIGHT);
    dc.FillSolidRect(TRect::FromSize(r.left, r.top, r.Width(), 1), shadow);
    dc.FillSolidRect(TRect::FromSize(r.left, r.top, 1, r.Height()), shadow);
    // The highlights start one pixel in, leaving the top right and bottom left corners in shadow.
    // On a panel of 10 x 6 the bottom line covers x 1 to 9 and the right line y 1 to 5.
    dc.FillSolidRect(TRect::FromSize(r.left + 1, r.bottom - 1, r.Width() - 1, 1), light);
    dc.FillSolidRect(TRect::FromSize(r.right - 1, r.top + 1, 1, r.Height() - 1), light);
  }
};

}  // namespace

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit,
                 TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), textLimit_(textLimit) {
  SetClassName("static");
}

TStatic::TStatic(TWindow* parent, int resourceId, int textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {
  SetClassName("static");
}

// The child count is read once, as the peer is made, so children have to be attached by then for
// the static to take the mouse.
TWidgetPeer* TStatic::MakePeer() {
  auto* widget = new TStaticWidget(*this, ParentWidgetOf(*this));
  // A popup static is a window of its own, owned by its parent's top-level
  // window and placed in screen coordinates.
  if (!IsChildWindow()) {
    TWindow* owner = GetParent();
    // An owner without a peer yet gives a null parent, and the popup then stands alone.
    widget->setParent(owner && owner->Peer() ? owner->Peer()->Outer()->window() : nullptr,
                      Qt::Tool | Qt::FramelessWindowHint);
  }
  // As on the classic system the parent gets the mouse over a label; a
  // static that holds windows of its own passes the mouse on to them.
  if (NumChildren() == 0) widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}
