#pragma once
// A button gadget with a bevelled face: on the control bar an icon alone, in
// the page tool box a framed icon with the page's name under it. It paints
// itself entirely (Paint); pressing, latching and command enabling are the
// base's.
#include <cstdint>

#include "platform/gadgets/button_gadget.h"
#include "settings/vm_string.h"

class vmIconGadget : public TButtonGadget {
 public:
  // Options of flags.
  static constexpr std::uint16_t ShowCaption = 1;   // caption under the glyph, glyph raised by half its height
  static constexpr std::uint16_t IconOnly = 2;      // no caption area; the margins given are kept
  static constexpr std::uint16_t FramedGlyph = 32;  // bevelled frame round a glyph that never moves

  // The margins given are used only for an icon-only gadget without a
  // caption; any other gets 20 pixels left and right and 12 top and bottom,
  // room for the caption and the glyph frame.
  vmIconGadget(int glyphResId, int commandId, std::uint16_t flags, const char* caption = "",
               TType type = TType::Command, bool enabled = false, TState state = TState::Up,
               bool repeat = false, const TMargins& margins = TMargins{1, 1, 1, 1});
  ~vmIconGadget() override;

  void Paint(TDC& dc) override;
  // The mark of a page with unsaved changes: a square at the top right of
  // the button, and "changed" for a screen reader.
  void SetMarked(bool marked);
  bool IsMarked() const { return marked_; }
  std::string GetCaption() const override { return caption.Text(); }
  // Where the caption's marked letter acts depends on the page in front and
  // the menu bar, and it is underlined only there: a caption painted
  // otherwise than it would be now is painted again.
  void UpdateCaptionUnderline();

  std::uint16_t flags = 0;
  vmString caption;

 private:
  bool Has(std::uint16_t option) const { return (flags & option) != 0; }
  bool IsSunken() { return IsPressed() || GetButtonState() == TState::Down; }
  int BevelThickness() { return IsPressed() && GetButtonType() != TType::Command ? 2 : 1; }

  void PaintBackground(TDC& dc);
  // Returns the rectangle the caption lies below.
  TRect PaintOuterBevel(TDC& dc);
  TRect PaintGlyphFrame(TDC& dc, int dy);
  void PaintCorners(TDC& dc);
  void PaintGlyph(TDC& dc, int dy);
  void PaintCaption(TDC& dc, const TRect& captionBase);
  void PaintMark(TDC& dc);
  // Where the mark and its frame lie, inside the bevel and clear of the
  // glyph and the caption.
  TRect MarkFrame() const;
  // The face around the mark alone: what a change of the mark repaints.
  void PaintAroundMark(TDC& dc);
  bool CaptionUnderlined() const;

  bool marked_ = false;
  bool paintedUnderlined_ = false;
};
