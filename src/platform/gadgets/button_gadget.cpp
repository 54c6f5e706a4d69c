/*
 * Draws a latching push button in a gadget window's row and turns mouse input into commands. A
 * press takes the capture and sets pressed_; a release over the button runs Activate, which
 * changes state_ by the button's type and posts the command. Command routing flows the other way,
 * through an enabler that writes its answers into the same enabled flag and state_. Painting
 * combines pressed_, state_ and the enabled flag to pick the bevel and the glyph image, which
 * Images loads on first need and SysColorChange drops.
 */
#include "platform/gadgets/button_gadget.h"

#include "platform/gadgets/gadget_accessible_impl.h"

#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/base/command_enabler.h"
#include "platform/gdi/dc.h"
#include "platform/gadgets/gadget_paint_impl.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/memory_dc.h"
#include "platform/base/module.h"
#include "platform/gdi/system_metrics.h"

namespace {

TGlyphColors SystemGlyphColors() {
  return TGlyphColors{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
                      GetSysColor(COLOR_BTNTEXT)};
}

bool IsExclusiveButton(TGadget* gadget) {
  auto* button = dynamic_cast<TButtonGadget*>(gadget);
  return button && button->GetButtonType() == TButtonGadget::TType::Exclusive;
}

// Puts what the routing answers straight into the button.
class TButtonEnabler : public TCommandEnabler {
 public:
  explicit TButtonEnabler(TButtonGadget& button) : TCommandEnabler(button.GetId()), button(button) {}

  void Enable(bool enable) override {
    TCommandEnabler::Enable(enable);
    button.SetEnabled(enable);
  }
  // Goes through SetButtonState, so a check of 1 on an exclusive button also pops up its
  // neighbours. Values other than 0 and 1 become Indeterminate.
  void SetCheck(int check) override {
    TCommandEnabler::SetCheck(check);
    switch (check) {
      case 0: button.SetButtonState(TButtonGadget::TState::Up); break;
      case 1: button.SetButtonState(TButtonGadget::TState::Down); break;
      default: button.SetButtonState(TButtonGadget::TState::Indeterminate); break;
    }
  }

 private:
  TButtonGadget& button;
};

}  // namespace

// The layer runs no timers, so a held button never repeats: the repeat flag
// is taken and has no effect.
TButtonGadget::TButtonGadget(int glyphResId, int id, TType type, bool enabled, TState state, bool /*repeat*/)
    : TGadget(id, TBorderStyle::Plain), glyphResId_(glyphResId), type_(type), state_(state) {
  TGadget::SetEnabled(enabled);
}

TButtonGadget::~TButtonGadget() = default;

void TButtonGadget::SetButtonState(TState newState) {
  // Runs before the early return, so setting an exclusive button down again still pops up its
  // neighbours.
  if (newState == TState::Down && type_ == TType::Exclusive) PopUpExclusiveNeighbours();
  if (state_ == newState) return;
  state_ = newState;
  Invalidate();
  TellGadgetCheckedChanged(*this);
}

void TButtonGadget::PressByUser() {
  if (GetEnabled()) Activate();
}

void TButtonGadget::SetShadowStyle(TShadowStyle style) {
  shadowStyle_ = style;
  Invalidate();
}

TSize TButtonGadget::GetGlyphSize() {
  TGlyphImages* glyph = Images();
  return glyph ? glyph->GetSize() : TSize{};
}

TPoint TButtonGadget::GetGlyphOrigin() {
  const TRect inner = GetInnerRect();
  const TSize glyph = GetGlyphSize();
  // Centres the glyph: in an inner rectangle from 3 to 23, a glyph 16 wide starts at 3 + (20 - 16)
  // / 2 = 5. A glyph larger than the rectangle gets an origin outside it.
  return TPoint{inner.left + (inner.Width() - glyph.cx) / 2, inner.top + (inner.Height() - glyph.cy) / 2};
}

TBitmap* TButtonGadget::GetGlyphImage() {
  TGlyphImages* glyph = Images();
  if (!glyph) return nullptr;
  if (!GetEnabled()) return &glyph->Disabled();
  if (state_ == TState::Indeterminate) return &glyph->Indeterminate();
  // While a latched button is held it shows the normal image; the down image returns when the
  // press ends.
  if (state_ == TState::Down && !pressed_) return &glyph->Down();
  return &glyph->Normal();
}

TSize TButtonGadget::GetDesiredSize() {
  TSize size = TGadget::GetDesiredSize();
  const TSize glyph = GetGlyphSize();
  size.cx += glyph.cx;
  size.cy += glyph.cy;
  return size;
}

void TButtonGadget::SetEnabled(bool newEnabled) {
  // Ends a press under way, so the coming release finds pressed_ false unless a captured MouseMove
  // sets it again; LButtonUp checks the enabled flag for that case.
  if (!newEnabled) pressed_ = false;
  TGadget::SetEnabled(newEnabled);
}

void TButtonGadget::Paint(TDC& dc) {
  const int w = Bounds.Width();
  const int h = Bounds.Height();
  const int bw = GetSystemMetrics(SM_CXBORDER);
  const int bh = GetSystemMetrics(SM_CYBORDER);
  const TColorRef face = GetSysColor(COLOR_BTNFACE);
  const TColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
  const TColorRef highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool sunken = pressed_ || state_ == TState::Down;

  FillBand(dc, 0, 0, w, h, face);
  const TBorders ring{bw, bh, bw, bh};
  PaintFrame(dc, TRect{0, 0, w, h}, ring, GetSysColor(COLOR_WINDOWFRAME));
  if (notchCorners_) {
    FillBand(dc, 0, 0, bw, bh, face);
    FillBand(dc, w - bw, 0, bw, bh, face);
    FillBand(dc, 0, h - bh, bw, bh, face);
    FillBand(dc, w - bw, h - bh, bw, bh, face);
  }
  // The bevel lies inside the frame: with 1-pixel borders a 24 by 22 button gets 1, 1, 23, 21.
  // Sunken, it has shadow along the top and left only; raised, the right and bottom edges are as
  // many borders thick as the shadow style's value, 2 for DoubleShadow.
  const TRect bevel{bw, bh, w - bw, h - bh};
  if (sunken) {
    FillBand(dc, bevel.left, bevel.top, bevel.Width(), bh, shadow);
    FillBand(dc, bevel.left, bevel.top, bw, bevel.Height(), shadow);
  } else {
    const int depth = int(shadowStyle_);
    PaintBevel(dc, bevel, TBorders{bw, bh, depth * bw, depth * bh}, highlight, shadow);
  }

  TPoint origin = GetGlyphOrigin();
  // The glyph moves by one border with the sunken face.
  if (sunken) origin = origin + TPoint{bw, bh};
  PaintGlyphImage(dc, origin);
}

void TButtonGadget::PaintGlyphImage(TDC& dc, const TPoint& at) {
  TBitmap* image = GetGlyphImage();
  if (!image) return;
  TMemoryDC source(dc);
  source.SelectObject(*image);
  dc.BitBlt(at.x, at.y, image->Width(), image->Height(), source, 0, 0, SRCCOPY);
}

void TButtonGadget::MouseMove(unsigned, const TPoint& point) {
  // Only the gadget holding the capture follows the mouse, so dragging off pops the button up and
  // dragging back presses it again.
  if (GetGadgetWindow() && GetGadgetWindow()->GadgetGetCapture() == this) SetPressed(PtIn(point));
}

void TButtonGadget::MouseLeave(unsigned, const TPoint&) { SetPressed(false); }

void TButtonGadget::LButtonDown(unsigned, const TPoint&) {
  if (!GetEnabled() || !GetGadgetWindow()) return;
  GetGadgetWindow()->GadgetSetCapture(*this);
  SetPressed(true);
}

void TButtonGadget::LButtonUp(unsigned, const TPoint& point) {
  // Worked out first, because SetPressed clears pressed_. The capture is released before Activate
  // runs.
  const bool activate = pressed_ && PtIn(point) && GetEnabled();
  SetPressed(false);
  if (GetGadgetWindow()) GetGadgetWindow()->GadgetReleaseCapture(*this);
  if (activate) Activate();
}

void TButtonGadget::CommandEnable() {
  TWindow* frame = GetGadgetWindow();
  if (!frame) return;
  while (frame->GetParent()) frame = frame->GetParent();
  // Bound to this button's id and routed from the topmost parent; the answers reach the button
  // during the call.
  TButtonEnabler enabler(*this);
  frame->RouteCommandEnable(enabler);
}

void TButtonGadget::SysColorChange() {
  // The images were made with the old system colours. Clearing glyphLoaded_ as well lets Images
  // build them again; otherwise the button would stay without a glyph.
  images_.reset();
  glyphLoaded_ = false;
  Invalidate();
}

void TButtonGadget::Activate() {
  // An exclusive button already down stays down, and an indeterminate non-exclusive one goes down.
  // The command is posted whether or not the state changed.
  switch (type_) {
    case TType::Command: break;
    case TType::Exclusive: SetButtonState(TState::Down); break;
    case TType::NonExclusive: SetButtonState(state_ == TState::Down ? TState::Up : TState::Down); break;
  }
  if (GetGadgetWindow()) GetGadgetWindow()->PostCommand(GetId());
}

void TButtonGadget::SetPressed(bool newPressed) {
  if (pressed_ == newPressed) return;
  pressed_ = newPressed;
  Invalidate();
}

void TButtonGadget::PopUpExclusiveNeighbours() {
  TGadgetWindow* window = GetGadgetWindow();
  if (!window) return;
  std::vector<TGadget*> row;
  for (TGadget* g = window->FirstGadget(); g; g = g->NextGadget()) row.push_back(g);
  std::size_t self = 0;
  while (self < row.size() && row[self] != this) ++self;
  if (self == row.size()) return;
  // Widens the run both ways until a gadget that is not an exclusive button. In a row of
  // exclusive, exclusive, separator, exclusive, latching the second pops up only the first.
  // Setting neighbours Up does not come back here, since only Down does.
  std::size_t first = self, last = self;
  while (first > 0 && IsExclusiveButton(row[first - 1])) --first;
  while (last + 1 < row.size() && IsExclusiveButton(row[last + 1])) ++last;
  for (std::size_t i = first; i <= last; ++i)
    if (i != self) static_cast<TButtonGadget*>(row[i])->SetButtonState(TState::Up);
}

TGlyphImages* TButtonGadget::Images() {
  if (!glyphLoaded_ && GetGadgetWindow() && GetGadgetWindow()->GetModule()) {
    // Set before the lookup, so a missing bitmap is not searched for at every call. Without a
    // window or module it stays false and a later call tries again.
    glyphLoaded_ = true;
    if (const TBitmapResource* glyph = GetGadgetWindow()->GetModule()->FindBitmap(glyphResId_))
      images_ = std::make_unique<TGlyphImages>(*glyph, SystemGlyphColors());
  }
  return images_.get();
}
