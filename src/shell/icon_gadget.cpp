/*
 * Paints a button gadget in layers: face, outer bevel, an optional frame round the glyph, softened
 * corners, glyph, caption, and the mark on top. Paint runs the steps in that order because later
 * ones draw over earlier ones, and the bevel and frame steps hand on the rectangle the caption is
 * laid below. SetMarked invalidates only the mark's rectangle, and Paint answers so small a clip
 * box with a shorter path. The caption step records whether it underlined a letter, and
 * UpdateCaptionUnderline compares that with what would be drawn now.
 */
#include "shell/icon_gadget.h"

#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/system_metrics.h"
#include "settings/strip_first_ampersand.h"

namespace {

// A band: a solid rectangle given by its corner and size.
void Band(TDC& dc, int x, int y, int width, int height, TColorRef color) {
  dc.FillSolidRect(TRect::FromSize(x, y, width, height), color);
}

// The system colours are read whenever one of these is made, so a paint step uses those in force
// at that moment; only black is fixed.
struct TBevelColors {
  TColorRef face = GetSysColor(COLOR_BTNFACE);
  TColorRef highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  TColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
  TColorRef black = RGB(0, 0, 0);
};

// The side of the mark of a page with unsaved changes.
constexpr int kMarkSize = 7;

// Bevels, frames and the mark's offsets are counted in these two units, so they grow with the
// system's border size.
int BorderWidth() { return GetSystemMetrics(SM_CXBORDER); }
int BorderHeight() { return GetSystemMetrics(SM_CYBORDER); }

// The caption's font: 7 points at the context's resolution.
TFont CaptionFont(const TDC& dc) {
  // A negative height asks for the height of the characters, not of the cell: at 96 dots per inch,
  // 7 * 96 / 72 rounds to 9, so -9.
  const int height = -MulDiv(7, dc.GetDeviceCaps(LOGPIXELSY), 72);
  return TFont(height, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
               CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_SWISS, {});
}

TGadget::TMargins MarginsFor(std::uint16_t flags, const TGadget::TMargins& given) {
  const bool caption = (flags & vmIconGadget::ShowCaption) != 0;
  const bool iconOnly = (flags & vmIconGadget::IconOnly) != 0;
  if (caption || !iconOnly) return TGadget::TMargins{20, 12, 20, 12};
  return given;
}

}  // namespace

vmIconGadget::vmIconGadget(int glyphResId, int commandId, std::uint16_t flags, const char* caption,
                           TType type, bool enabled, TState state, bool repeat, const TMargins& margins)
    : TButtonGadget(glyphResId, commandId, type, enabled, state, repeat), flags(flags), caption(caption) {
  SetNotchCorners(false);
  SetShadowStyle(TShadowStyle::SingleShadow);
  SetAntialiasEdges(true);
  SetMargins(MarginsFor(flags, margins));
}

vmIconGadget::~vmIconGadget() = default;

void vmIconGadget::Paint(TDC& dc) {
  const TRect box = dc.GetClipBox();
  const TRect mark = MarkFrame();
  // A clip box wholly inside the mark's frame, as after SetMarked, needs neither glyph nor
  // caption. The return comes before a font is selected, so there is none to put back.
  if (box.left >= mark.left && box.top >= mark.top && box.right <= mark.right && box.bottom <= mark.bottom) {
    PaintAroundMark(dc);
    return;
  }
  PaintBackground(dc);
  // The font must be selected before the text is measured: dy raises the glyph and its frame by
  // half the caption's height, 6 for a text 13 high.
  const TFont previousFont = dc.SelectObject(CaptionFont(dc));
  const int th = dc.GetTextExtent(caption.Text()).cy;
  const int dy = Has(ShowCaption) ? -(th / 2) : 0;

  TRect captionBase = PaintOuterBevel(dc);
  // The glyph frame's rectangle replaces the bevel's, so the caption starts under the frame and
  // not at the button's lower edge.
  if (Has(FramedGlyph)) captionBase = PaintGlyphFrame(dc, dy);
  if (GetAntialiasEdges() && GetButtonState() == TState::Up && !IsPressed()) PaintCorners(dc);
  PaintGlyph(dc, dy);
  if (Has(ShowCaption)) PaintCaption(dc, captionBase);
  if (marked_) PaintMark(dc);
  dc.SelectObject(previousFont);
}

// MarkFrame counts from the gadget's own corner, the window from its own, hence the offset by
// Bounds. Without a created window only the state and the note change, and a later paint shows the
// mark.
void vmIconGadget::SetMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  SetAccessibleNote(marked ? "changed" : "");
  // The rest of the button stays as it is painted.
  if (TGadgetWindow* window = GetGadgetWindow(); window && window->IsCreated())
    window->InvalidateRect(MarkFrame().Offset(Bounds.left, Bounds.top), false);
}

TRect vmIconGadget::MarkFrame() const {
  const int bw = BorderWidth(), bh = BorderHeight();
  // With borders of 1 and a width of 60, the square runs from 47 to 54 across and 5 to 12 down;
  // inflated by the border it becomes 46 to 55 and 4 to 13.
  TRect frame = TRect::FromSize(Bounds.Width() - 6 * bw - kMarkSize, 5 * bh, kMarkSize, kMarkSize);
  return frame.Inflate(bw, bh);
}

void vmIconGadget::PaintMark(TDC& dc) {
  // Framed in the highlight colour of a bevel so it stands out on a pressed
  // button too.
  const int bw = BorderWidth(), bh = BorderHeight();
  const TRect frame = MarkFrame();
  dc.FillSolidRect(frame, GetSysColor(COLOR_BTNHIGHLIGHT));
  // Inflate changes the rectangle it is called on, so a copy of frame is shrunk to the inner
  // square.
  dc.FillSolidRect(TRect{frame}.Inflate(-bw, -bh), GetSysColor(COLOR_HIGHLIGHT));
}

// Bevel and corners must be drawn under the same conditions as in Paint, or this patch would
// differ from the button around it. With marked_ false, the fresh background is what wipes the old
// mark out.
void vmIconGadget::PaintAroundMark(TDC& dc) {
  PaintBackground(dc);
  PaintOuterBevel(dc);
  if (GetAntialiasEdges() && GetButtonState() == TState::Up && !IsPressed()) PaintCorners(dc);
  if (marked_) PaintMark(dc);
}

void vmIconGadget::PaintBackground(TDC& dc) {
  const TBevelColors c;
  // A framed glyph does not move, so a press darkens the face at once; without a frame the face
  // stays light until the state is Down.
  const bool dark = (Has(FramedGlyph) && IsPressed()) || GetButtonState() == TState::Down;
  Band(dc, 0, 0, Bounds.Width(), Bounds.Height(), dark ? c.shadow : c.face);
}

TRect vmIconGadget::PaintOuterBevel(TDC& dc) {
  const TBevelColors c;
  const int bw = BorderWidth(), bh = BorderHeight(), t = BevelThickness();
  TRect r{bw, bh, Bounds.Width() - bw, Bounds.Height() - bh};
  const TRect captionBase = r;
  const bool sunken = IsSunken();
  const TColorRef lit = sunken ? c.shadow : c.highlight;
  Band(dc, r.left, r.top, r.Width(), t * bh, lit);
  Band(dc, r.left, r.top, t * bw, r.Height(), lit);
  if (sunken) return captionBase;
  // Pulling the edges in first keeps the shadow lines inside the rectangle. On a 60 by 50 button
  // with borders of 1, the lower line runs from 1 to 59 at 48 and the right one from 1 to 48 at
  // 58; the extra bw fills the corner they share.
  r.bottom -= bh;
  r.right -= bw;
  Band(dc, r.left, r.bottom, r.Width() + bw, bh, c.shadow);
  Band(dc, r.right, r.top, bw, r.Height(), c.shadow);
  return captionBase;
}

TRect vmIconGadget::PaintGlyphFrame(TDC& dc, int dy) {
  const TBevelColors c;
  const int bw = BorderWidth(), bh = BorderHeight(), t = BevelThickness();
  const TPoint o = GetGlyphOrigin();
  const TSize g = GetGlyphSize();
  // Two borders of room on each side: with borders of 1, a 32 by 32 glyph at (20, 12) and dy -6
  // get a frame from (18, 4) to (54, 40), and the caption area starts at 41.
  TRect f{o.x - 2 * bw, o.y + dy - 2 * bh, o.x + g.cx + 2 * bw, o.y + dy + g.cy + 2 * bh};
  const TRect captionBase = f;
  const bool sunken = IsSunken();
  // Sunk into a raised button, raised out of a sunken one.
  const TColorRef upperLeft = sunken ? c.highlight : c.shadow;
  const TColorRef lowerRight = sunken ? c.black : c.highlight;
  Band(dc, f.left, f.top, f.Width(), t * bh, upperLeft);
  Band(dc, f.left, f.top, t * bw, f.Height(), upperLeft);
  f.bottom -= bh;
  f.right -= bw;
  Band(dc, f.left, f.bottom, f.Width() + bw, bh, lowerRight);
  Band(dc, f.right, f.top, bw, f.Height(), lowerRight);
  return captionBase;
}

void vmIconGadget::PaintCorners(TDC& dc) {
  const TBevelColors c;
  const int bw = BorderWidth(), bh = BorderHeight();
  TRect s{0, 0, Bounds.Width(), Bounds.Height()};
  // Paint calls this only for a button that is not pressed, where the thickness is 1. The two
  // passes, each a border further in, put the face colour over the top right and bottom left
  // corners, where lit and shadowed edges meet.
  for (int i = 0; i <= BevelThickness(); ++i) {
    s.Inflate(-bw, -bh);
    Band(dc, s.right - bw, s.top, bw, bh, c.face);
    Band(dc, s.left, s.bottom - bh, bw, bh, c.face);
  }
}

void vmIconGadget::PaintGlyph(TDC& dc, int dy) {
  TPoint origin = GetGlyphOrigin();
  // An unframed glyph moves with the sunken face by the bevel's thickness: two borders while a
  // button of a type other than Command is pressed, otherwise one.
  if (IsSunken() && !Has(FramedGlyph)) {
    const int t = BevelThickness();
    origin = origin + TPoint{t * BorderWidth(), t * BorderHeight()};
  }
  PaintGlyphImage(dc, TPoint{origin.x, origin.y + dy});
}

void vmIconGadget::PaintCaption(TDC& dc, const TRect& captionBase) {
  const int bw = BorderWidth(), bh = BorderHeight();
  const int previousMode = dc.SetBkMode(TRANSPARENT);
  const TRect area{bw, captionBase.bottom + bh, Bounds.Width() - bw, Bounds.Height() - bh};
  // A letter is underlined only where it acts: where a control of the page
  // in front or a menu title has it, Alt and the letter go there instead.
  std::string shown = caption.Text();
  const bool underlined = CaptionUnderlined();
  // A paint that leaves out part of the caption leaves it as it was shown.
  const TRect box = dc.GetClipBox();
  if (box.left <= area.left && box.top <= area.top && box.right >= area.right && box.bottom >= area.bottom)
    paintedUnderlined_ = underlined;
  // DT_NOPREFIX draws ampersands as they stand, so the marker is taken out first. The edit is made
  // in a copy: caption keeps its marker for CaptionUnderlined and later paints.
  if (!underlined) StripFirstAmpersand(shown.data());
  dc.DrawText(shown.c_str(), area, DT_SINGLELINE | DT_CENTER | DT_VCENTER | (underlined ? 0u : DT_NOPREFIX));
  dc.SetBkMode(previousMode);
}

bool vmIconGadget::CaptionUnderlined() const {
  const auto* frame = GetGadgetWindow() ? dynamic_cast<TDecoratedFrame*>(GetGadgetWindow()->GetParent()) : nullptr;
  // Without a gadget window, or with a parent that is no decorated frame, there is nobody to ask
  // and the letter counts as underlined.
  return !frame || frame->DecorationTakesMnemonicOf(caption.Text());
}

void vmIconGadget::UpdateCaptionUnderline() {
  // The comparison is with the last paint that covered the whole caption area, so an unchanged
  // answer costs no repaint.
  if (Has(ShowCaption) && CaptionUnderlined() != paintedUnderlined_) Invalidate();
}
