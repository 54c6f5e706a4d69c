#include "platform/gadgets/gadget_window.h"

#include <algorithm>

#include "platform/gadgets/gadget_accessible_impl.h"
#include "platform/gadgets/gadget_paint_impl.h"
#include "platform/gadgets/gadget_tips_impl.h"
#include "platform/window/window_bridge.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gadgets/message_bar.h"
#include "platform/base/module.h"
#include "platform/gdi/system_metrics.h"

namespace {

constexpr int kHintCapacity = 128;  // a hint holds at most 127 characters

// One namer serves all gadget windows; while it is null, command names are empty.
TGadgetWindow::TCommandNamer commandNamer = nullptr;

// The 16-bit casts keep the sign. Under capture the mouse can be left of or above the window, and
// a low word of 0xFFFF must read as -1, not 65535.
TPoint PointOf(LPARAM lParam) {
  return TPoint{std::int16_t(LOWORD(std::uintptr_t(lParam))), std::int16_t(HIWORD(std::uintptr_t(lParam)))};
}

TPoint LocalTo(const TGadget& gadget, const TPoint& point) { return point - gadget.GetBounds().TopLeft(); }

// Right and bottom edges are exclusive, so rectangles that merely touch do not intersect.
bool Intersects(const TRect& a, const TRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TGadgetWindow::TGadgetWindow(TWindow* parent, TDirection direction, const TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), direction_(direction), font_(font ? *font : TGadgetWindowFont()) {
  Attr.Style = (parent ? WS_CHILD : 0) | WS_VISIBLE;
  SetBkgndSysColor(COLOR_BTNFACE);
  RegisterAccessibleMaker(&MakeGadgetWindowAccessible);
}

TGadgetWindow::~TGadgetWindow() {
  // Gadgets leave one by one from the front; nothing is laid out any more.
  while (TGadget* gadget = gadgets_) {
    // The gadget is unlinked and its window_ cleared before the delete, so its destructor runs
    // with no window to refer to.
    gadgets_ = gadget->next_;
    gadget->next_ = nullptr;
    gadget->window_ = nullptr;
    delete gadget;
  }
}

bool TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling) {
  if (gadget.window_) return false;
  // link points at the pointer that will be rewritten, so the front of the row needs no special
  // case. To put X after A in the row A, B, link ends on A's next_: X then points to B and A to X.
  TGadget** link = &gadgets_;
  if (sibling) {
    while (*link && *link != sibling) link = &(*link)->next_;
    if (!*link) return false;
    if (placement == TPlacement::After) link = &(*link)->next_;
  } else if (placement == TPlacement::After) {
    while (*link) link = &(*link)->next_;
  }
  gadget.next_ = *link;
  *link = &gadget;
  // window_ is set before Inserted() so that the gadget can reach its window there, and the layout
  // comes last so that it sees whatever Inserted() changed.
  gadget.window_ = this;
  gadget.Inserted();
  LayoutSession();
  return true;
}

TGadget* TGadgetWindow::Remove(TGadget& gadget) {
  if (gadget.window_ != this) return nullptr;
  TGadget** link = &gadgets_;
  while (*link && *link != &gadget) link = &(*link)->next_;
  if (!*link) return nullptr;
  // Both mouse pointers must let go of the gadget, or a later mouse message would reach one the
  // caller may have deleted. It gets no MouseLeave here.
  if (captureGadget_ == &gadget) GadgetReleaseCapture(gadget);
  if (atMouse_ == &gadget) atMouse_ = nullptr;
  // Removed() and the repaint request come while the gadget still has its window and its old
  // bounds, which mark the area to clear.
  gadget.Removed();
  InvalidateGadget(gadget);
  *link = gadget.next_;
  gadget.next_ = nullptr;
  gadget.window_ = nullptr;
  LayoutSession();
  return &gadget;
}

TGadget* TGadgetWindow::LastGadget() const {
  TGadget* last = gadgets_;
  while (last && last->next_) last = last->next_;
  return last;
}

int TGadgetWindow::GadgetCount() const {
  int count = 0;
  for (TGadget* g = gadgets_; g; g = g->next_) ++count;
  return count;
}

// The bounds are tested first; PtIn then gets the point in the gadget's own coordinates and may
// still turn it down.
TGadget* TGadgetWindow::GadgetFromPoint(const TPoint& point) const {
  for (TGadget* g = gadgets_; g; g = g->next_)
    if (g->GetBounds().Contains(point) && g->PtIn(LocalTo(*g, point))) return g;
  return nullptr;
}

TGadget* TGadgetWindow::GadgetWithId(int id) const {
  for (TGadget* g = gadgets_; g; g = g->next_)
    if (g->GetId() == id) return g;
  return nullptr;
}

void TGadgetWindow::LayoutSession() { LayoutGadgets(); }

void TGadgetWindow::GadgetChangedSize(TGadget&) { LayoutSession(); }

void TGadgetWindow::SetMargins(const TGadget::TMargins& newMargins) {
  margins_ = newMargins;
  LayoutSession();
}

// An area of 200 x 30 with margins of 4 at the sides and 2 above and below gives (4, 2, 196, 28).
// Nothing is clamped, so margins larger than the area give a negative width or height.
TRect TGadgetWindow::GetInnerRect() const {
  TRect area = LayoutArea();
  return TRect{area.left + margins_.Left, area.top + margins_.Top, area.right - margins_.Right,
               area.bottom - margins_.Bottom};
}

// Sizes add up along the row and the largest counts across it. Horizontal gadgets of 20 x 22 and
// 30 x 18 with spacing 2 and margins of 3 need 20 + 30 + 2 + 6 = 58 by 22 + 6 = 28.
TSize TGadgetWindow::GetDesiredSize() {
  TSize content{};
  int count = 0;
  for (TGadget* g = gadgets_; g; g = g->next_, ++count) {
    const TSize size = g->GetDesiredSize();
    if (direction_ == TDirection::Horizontal) {
      content.cx += size.cx;
      content.cy = std::max(content.cy, size.cy);
    } else {
      content.cx = std::max(content.cx, size.cx);
      content.cy += size.cy;
    }
  }
  // The max keeps an empty row at zero gaps instead of -1.
  const int gaps = std::max(count - 1, 0) * spacing;
  (direction_ == TDirection::Horizontal ? content.cx : content.cy) += gaps;
  return TSize{content.cx + margins_.Left + margins_.Right, content.cy + margins_.Top + margins_.Bottom};
}

TSize TGadgetWindow::GetPreferredSize(int width) { return TSize{width, GetDesiredSize().cy}; }

void TGadgetWindow::LayoutGadgets() { LayoutRow(); }

// Gadgets follow each other from the inner rectangle's top left, each as big
// as it wants to be; wide-as-possible gadgets of a horizontal row share what
// the others leave of the inner width.
void TGadgetWindow::LayoutRow() {
  const TRect inner = GetInnerRect();
  const bool horizontal = direction_ == TDirection::Horizontal;
  int fixed = 0, wide = 0, count = 0;
  for (TGadget* g = gadgets_; g; g = g->next_, ++count) {
    if (horizontal && g->GetWideAsPossible()) ++wide;
    else fixed += horizontal ? g->GetDesiredSize().cx : g->GetDesiredSize().cy;
  }
  const int spare = inner.Width() - fixed - std::max(count - 1, 0) * spacing;
  int along = horizontal ? inner.left : inner.top;
  for (TGadget* g = gadgets_; g; g = g->next_) {
    TSize size = g->GetDesiredSize();
    // wide is at least 1 here, because this gadget was counted in the first pass. With an inner
    // width of 301, 100 fixed, no spacing and two wide gadgets, each gets 201 / 2 = 100 and one
    // pixel stays free. A gadget is not squeezed below its desired width, so a narrow window lets
    // the row run past its right edge.
    if (horizontal && g->GetWideAsPossible()) size.cx = std::max(size.cx, spare / wide);
    const TRect bounds = horizontal ? TRect::FromSize(along, inner.top, size.cx, size.cy)
                                    : TRect::FromSize(inner.left, along, size.cx, size.cy);
    g->SetBounds(bounds);
    along += (horizontal ? size.cx : size.cy) + spacing;
  }
}

TTextMetric TGadgetWindow::GetFontMetrics() const {
  // font_ is set only in the constructor, so the cached metrics need no refresh.
  if (!fontMetrics_) fontMetrics_ = MeasureFont();
  return *fontMetrics_;
}

TTextMetric TGadgetWindow::MeasureFont() const {
  // A memory context allows measuring before the window exists.
  TMemoryDC dc;
  dc.SelectObject(font_);
  TTextMetric metrics = dc.GetTextMetrics();
  // The toolkit's widest glyph may come from far outside the 8-bit set the
  // program writes in; only those 224 characters count.
  int widest = 0;
  for (int c = 0x20; c <= 0xFF; ++c) {
    const char ch = char(c);
    widest = std::max(widest, dc.GetTextExtent(std::string_view(&ch, 1)).cx);
  }
  metrics.tmMaxCharWidth = widest;
  return metrics;
}

TSize TGadgetWindow::GetTextExtent(std::string_view text) const {
  TMemoryDC dc;
  dc.SelectObject(font_);
  return dc.GetTextExtent(text);
}

// Clearing passes null, whereas a command without a hint passes an empty string.
void TGadgetWindow::SetHintCommand(int id) {
  if (!hintTarget_) return;
  if (id <= 0) {
    hintTarget_->SetHintText(nullptr);
    return;
  }
  hintTarget_->SetHintText(GetHintText(id).c_str());
}

std::string TGadgetWindow::GetHintText(int id) const {
  // The buffer starts out empty, which is the result without a module or for an id of 0 or less.
  char hint[kHintCapacity] = "";
  if (const TModule* module = GetModule(); module && id > 0) module->LoadString(id, hint, kHintCapacity);
  return hint;
}

void TGadgetWindow::EnableTooltip(bool enable) {
  const bool was = tooltips_;
  tooltips_ = enable;
  if (enable && !was && IsCreated()) ShowGadgetTips(*this);
}

std::string TGadgetWindow::GetTooltipText(int id) {
  const std::string hint = GetHintText(id);
  if (hint.empty() || !hintTarget_) return {};
  return hintTarget_->HintShownFor(hint.c_str());
}

void TGadgetWindow::SetCommandNamer(TCommandNamer namer) { commandNamer = namer; }

std::string TGadgetWindow::GetCommandName(int id) const { return commandNamer ? commandNamer(*this, id) : std::string(); }

void TGadgetWindow::GadgetSetCapture(TGadget& gadget) {
  captureGadget_ = &gadget;
  SetCapture();
}

void TGadgetWindow::GadgetReleaseCapture(TGadget& gadget) {
  // Only the current holder can let go, so a late release from one gadget leaves another's capture
  // alone.
  if (captureGadget_ != &gadget) return;
  captureGadget_ = nullptr;
  // While the window tracks the mouse for enter hints it still needs the system capture; giving it
  // up here would hide the mouse's leaving.
  if (!trackingMouse_) ReleaseCapture();
}

void TGadgetWindow::EnableGadgets() {
  for (TGadget* g = gadgets_; g; g = g->next_) g->CommandEnable();
}

// The command is posted, so its handler runs after the gadget's mouse handling has returned. The
// id travels in the low word and keeps just its low 16 bits: 65537 would arrive as 1.
void TGadgetWindow::PostCommand(int id) {
  TWindow* target = GetParent() ? GetParent() : this;
  target->PostMessage(WM_COMMAND, MAKELONG(std::uint16_t(id), BN_CLICKED), 0);
}

void TGadgetWindow::InvalidateGadget(const TGadget& gadget) {
  if (IsCreated()) InvalidateRect(gadget.GetBounds(), false);
}

void TGadgetWindow::PaintGadgets(TDC& dc, const TRect& update) {
  FillBand(dc, update.left, update.top, update.Width(), update.Height(), GetBkgndColor());
  for (TGadget* g = gadgets_; g; g = g->next_) {
    const TRect& bounds = g->GetBounds();
    // A gadget outside what the paint asks for costs nothing.
    if (!Intersects(bounds, update) || !dc.RectVisible(bounds)) continue;
    const int saved = dc.SaveDC();
    dc.SetViewportOrg(dc.GetViewportOrg() + bounds.TopLeft());
    dc.IntersectClipRect(TRect{0, 0, bounds.Width(), bounds.Height()});
    // What the gadget need paint again, which it may ask of the context.
    dc.IntersectClipRect(TRect{update}.Offset(-bounds.left, -bounds.top));
    g->Paint(dc);
    dc.RestoreDC(saved);
  }
}

LRESULT TGadgetWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: LayoutSession(); break;
    // The gadgets see the mouse first; the message then goes on, so that a
    // derived window's own processing sees it too.
    case WM_MOUSEMOVE: MouseMoved(unsigned(wParam), PointOf(lParam)); break;
    case WM_LBUTTONDOWN:
    // A double click takes the place of the second press, so it counts as one; otherwise rapid
    // clicking would lose every other press.
    case WM_LBUTTONDBLCLK: ButtonDown(unsigned(wParam), PointOf(lParam)); break;
    case WM_LBUTTONUP: ButtonUp(unsigned(wParam), PointOf(lParam)); break;
    case WM_SYSCOLORCHANGE: SysColorChanged(); break;
    case WM_CANCELMODE: CancelMouse(); break;
    default: break;
  }
  return TWindow::WindowProc(message, wParam, lParam);
}

void TGadgetWindow::Paint(TDC& dc, bool, TRect& rect) { PaintGadgets(dc, rect); }

void TGadgetWindow::SetupWindow() {
  TWindow::SetupWindow();
  // Its paint fills all it is asked to, so the windows beneath it need not
  // paint there first: a button's change would have its frame paint the
  // whole stretch between it and any other change.
  if (TWidgetPeer* peer = Peer()) peer->Client()->setAttribute(Qt::WA_OpaquePaintEvent);
  LayoutSession();
  if (tooltips_) ShowGadgetTips(*this);
}

bool TGadgetWindow::IdleAction(long idleCount) {
  EnableGadgets();
  return TWindow::IdleAction(idleCount);
}

void TGadgetWindow::MouseMoved(unsigned modKeys, const TPoint& point) {
  // The capturing gadget gets moves even from outside its bounds, and atMouse_ stays as it was
  // until the capture ends.
  if (captureGadget_) {
    captureGadget_->MouseMove(modKeys, LocalTo(*captureGadget_, point));
    return;
  }
  const bool inside = LayoutArea().Contains(point);
  // Holding the capture while the mouse is over the window is how it learns
  // that the mouse has left, so that the hint goes with it. Only for enter
  // hints: the capture would keep the mouse from child windows (controls).
  if (inside && !trackingMouse_ && hintMode_ == THintMode::EnterHints && !GetCapture()) {
    trackingMouse_ = true;
    SetCapture();
  } else if (!inside && trackingMouse_) {
    trackingMouse_ = false;
    ReleaseCapture();
  }
  // Outside the window no gadget counts as under the mouse, so the last one gets its MouseLeave.
  // The move that changes the gadget brings MouseEnter alone; MouseMove starts with the next one.
  TGadget* under = inside ? GadgetFromPoint(point) : nullptr;
  if (under != atMouse_) ChangeGadgetAtMouse(under, modKeys, point);
  else if (under) under->MouseMove(modKeys, LocalTo(*under, point));
}

void TGadgetWindow::CancelMouse() {
  // A modal box takes the mouse: no gadget stays pressed, the hint goes,
  // and the next move over the window starts watching it again.
  captureGadget_ = nullptr;
  trackingMouse_ = false;
  if (atMouse_) ChangeGadgetAtMouse(nullptr, 0, TPoint{-1, -1});
}

// The old gadget leaves before atMouse_ changes, and the new one is already in place when its
// MouseEnter runs. Passing null leaves without entering, and id 0 then clears an enter hint.
void TGadgetWindow::ChangeGadgetAtMouse(TGadget* gadget, unsigned modKeys, const TPoint& point) {
  if (atMouse_) atMouse_->MouseLeave(modKeys, LocalTo(*atMouse_, point));
  atMouse_ = gadget;
  if (atMouse_) atMouse_->MouseEnter(modKeys, LocalTo(*atMouse_, point));
  if (hintMode_ == THintMode::EnterHints) SetHintCommand(atMouse_ ? atMouse_->GetId() : 0);
}

void TGadgetWindow::ButtonDown(unsigned modKeys, const TPoint& point) {
  TGadget* gadget = GadgetFromPoint(point);
  // A disabled gadget gets neither the press nor a press hint.
  if (!gadget || !gadget->GetEnabled()) return;
  gadget->LButtonDown(modKeys, LocalTo(*gadget, point));
  if (hintMode_ == THintMode::PressHints) SetHintCommand(gadget->GetId());
}

void TGadgetWindow::ButtonUp(unsigned modKeys, const TPoint& point) {
  // The release goes to the capturing gadget wherever the mouse is, so a button pressed and then
  // dragged off still learns of it.
  TGadget* gadget = captureGadget_ ? captureGadget_ : GadgetFromPoint(point);
  if (gadget) gadget->LButtonUp(modKeys, LocalTo(*gadget, point));
  // Cleared even when no gadget took the release, as the press may have begun on one.
  if (hintMode_ == THintMode::PressHints) SetHintCommand(0);
}

void TGadgetWindow::SysColorChanged() {
  for (TGadget* g = gadgets_; g; g = g->next_) g->SysColorChange();
  if (IsCreated()) Invalidate(true);
}

// Before the window exists the layout uses the size it will be made with.
TRect TGadgetWindow::LayoutArea() const {
  return IsCreated() ? GetClientRect() : TRect{0, 0, Attr.W, Attr.H};
}
