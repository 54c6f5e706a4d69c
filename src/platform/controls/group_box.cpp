/*
 * Draws an etched frame with a title on a bare Qt widget and gives it to the window through
 * MakePeer. The colours, font and title are read afresh at each paint, so nothing drawn is kept
 * between paints. The frame goes down first, and the title then blanks out a stretch of its top
 * edge.
 */
#include "platform/controls/group_box.h"

#include <QPainter>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"
#include "platform/gdi/system_metrics.h"

namespace {

class TGroupBoxWidget : public TPeerWidget<QWidget> {
 public:
  TGroupBoxWidget(TWindow& window, QWidget* parent) : TPeerWidget<QWidget>(window, parent) {
    // The framed controls are siblings, not children, so a box stacked above them would otherwise
    // take their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  QAccessibleInterface* MakeAccessible() override {
    return new TAccessibleWindow(this, QAccessible::Grouping,
                                 {[this] { return WithoutMnemonic(windowTitle()); }, {}, {}, {}});
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    TWindow* window = Window();
    if (!window) return;
    QPainter p(this);
    const QFontMetrics fm(font());
    // The top edge runs through the middle of the title line: a font 16 pixels high puts it at y
    // 8.
    const int top = fm.height() / 2;
    const QColor shadow = QtColorOf(GetSysColor(COLOR_BTNSHADOW));
    const QColor light = QtColorOf(GetSysColor(COLOR_BTNHIGHLIGHT));
    const int w = width();
    const int h = height();
    // Etched: a shadow line with a highlight line below and right of it.
    p.fillRect(0, top, w - 1, 1, shadow);
    p.fillRect(0, top, 1, h - top - 1, shadow);
    p.fillRect(0, h - 2, w - 1, 1, shadow);
    p.fillRect(w - 2, top, 1, h - top - 1, shadow);
    p.fillRect(1, top + 1, w - 3, 1, light);
    p.fillRect(1, top + 1, 1, h - top - 3, light);
    p.fillRect(0, h - 1, w, 1, light);
    p.fillRect(w - 1, top, 1, h - top, light);
    const QString title = windowTitle();
    if (title.isEmpty()) return;
    // The width leaves out the "&" marks and adds 2 pixels on either side. In a box 100 wide, a
    // title of 40 pixels takes min(84, 44) = 44, from x 8 up to 52; a longer one is clipped at 84.
    const QRect text(8, 0, std::min(w - 16, fm.horizontalAdvance(QString(title).remove('&')) + 4), fm.height());
    const TWindow* parent = window->GetParent();
    // Covers the frame line behind the title with the parent's colour, so it must come after the
    // frame and before the text.
    p.fillRect(text, QtColorOf(parent ? parent->GetBkgndColor() : GetSysColor(COLOR_BTNFACE)));
    p.setPen(QtColorOf(GetSysColor(isEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
    p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title);
  }
};

}  // namespace

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style |= BS_GROUPBOX;
  SetClassName("button");
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
  SetClassName("button");
}

TWidgetPeer* TGroupBox::MakePeer() { return new TGroupBoxWidget(*this, ParentWidgetOf(*this)); }
