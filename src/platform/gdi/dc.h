#pragma once
// A device context: where the program's classes draw. Coordinates are
// logical pixels (the classic text mapping mode: one unit is one pixel, y
// grows downward); a logical point p lands on device pixel
// p - window origin + viewport origin.
//
// A new context holds a white brush, a black one-pixel pen, the layer's
// default font, black text on an opaque white background. SelectObject hands
// back what it replaced; RestoreBrush, RestorePen and RestoreFont put back the
// object the context was made with, RestoreObjects all three.
//
// Classic rules kept here: rectangles hold their left and top edges but not
// their right and bottom; a line does not paint its end point; text is
// positioned by the top left corner of its cell. GetDeviceCaps answers 96 for
// LOGPIXELSX and LOGPIXELSY. Texts are Windows-1252.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/base/geometry.h"
#include "platform/gdi/pen.h"

struct TTextMetric {
  int tmHeight = 0;           // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // cell height less the em height
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
};

class TDC {
 public:
  struct Impl;
  // Contexts are made by TMemoryDC and, for paint events, by the layer
  // itself (MakePainterDC); Impl is the layer's own.
  explicit TDC(std::unique_ptr<Impl> impl);
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  virtual ~TDC();

  TBrush SelectObject(const TBrush& brush);
  TPen SelectObject(const TPen& pen);
  TFont SelectObject(const TFont& font);
  void RestoreBrush();
  void RestorePen();
  void RestoreFont();
  void RestoreObjects();
  const TBrush& GetBrush() const;
  const TPen& GetPen() const;
  const TFont& GetFont() const;

  // Solid fills of exactly the rectangle's pixels.
  bool FillRect(const TRect& rect, const TBrush& brush);
  bool FillSolidRect(const TRect& rect, TColorRef color);
  // PATCOPY only: fills with the current brush.
  bool PatBlt(int x, int y, int width, int height, std::uint32_t rop = PATCOPY);
  // Fills with the current brush and outlines with the current pen, the
  // outline's full width lying inside the rectangle.
  bool Rectangle(int left, int top, int right, int bottom);
  bool Rectangle(const TRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }

  // The current position; LineTo draws from it with the current pen and moves
  // it. A pen of width w stamps a w by w square on every point of the line,
  // its top left corner w / 2 pixels up and left of the point, so a 2-pixel
  // vertical line at x covers x - 1 and x.
  TPoint MoveTo(int x, int y);
  bool LineTo(int x, int y);
  TPoint GetCurrentPosition() const;

  int SetBkMode(int mode);  // TRANSPARENT or OPAQUE; returns the previous mode
  int GetBkMode() const;
  TColorRef SetBkColor(TColorRef color);
  TColorRef SetTextColor(TColorRef color);
  TColorRef GetTextColor() const;

  // Text in the current font and text colour, cell top left at (x, y); in
  // OPAQUE mode the cell is first filled with the background colour.
  bool TextOut(int x, int y, std::string_view text);
  // ETO_OPAQUE fills rect with the background colour (whatever the mode),
  // ETO_CLIPPED keeps the text inside rect; rect may be null without them.
  bool ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text);
  // Flags DT_LEFT, DT_CENTER, DT_RIGHT; with DT_SINGLELINE also DT_TOP,
  // DT_VCENTER, DT_BOTTOM; DT_WORDBREAK, DT_NOCLIP, DT_NOPREFIX. Unless
  // DT_NOPREFIX, "&" underlines the next character and "&&" shows one "&".
  // Centring rounds toward the top left. In OPAQUE mode the text's own
  // extent is filled with the background colour. Returns the text's height:
  // the cell height for one line; lines that are not DT_SINGLELINE are laid
  // out by the toolkit, a line spacing (cell plus leading) apart.
  int DrawText(std::string_view text, const TRect& rect, unsigned format);
  // Width and cell height of the text as it stands ("&" counted).
  TSize GetTextExtent(std::string_view text) const;
  TTextMetric GetTextMetrics() const;
  int GetDeviceCaps(int index) const;

  // SRCCOPY only: copies the source's pixels exactly. Source and destination
  // may be the same context, also overlapping.
  bool BitBlt(int x, int y, int width, int height, const TDC& source, int sx, int sy,
              std::uint32_t rop = SRCCOPY);

  // Saves objects, colours, mode, position, origins and clipping; returns the
  // saved level (from 1). RestoreDC(level) returns to that level, a negative
  // level counts back from the latest (-1 the latest).
  int SaveDC();
  bool RestoreDC(int level = -1);

  // The clip rectangle, in logical coordinates when given, kept in device
  // pixels. Drawing never leaves it (nor the surface's own clip).
  void SelectClipRect(const TRect& rect);
  void IntersectClipRect(const TRect& rect);
  void RemoveClipRect();
  // The smallest rectangle around what drawing may reach, in logical
  // coordinates: the clip rectangle, or the whole surface while none is set.
  TRect GetClipBox() const;
  // Whether drawing in rect (logical) could show: it meets the clip
  // rectangle and, for a paint event's context, the area the event asks for.
  bool RectVisible(const TRect& rect) const;

  TPoint SetWindowOrg(TPoint origin);
  TPoint GetWindowOrg() const;
  TPoint SetViewportOrg(TPoint origin);
  TPoint GetViewportOrg() const;

  // CLR_INVALID outside the surface or on a surface that cannot be read.
  TColorRef GetPixel(int x, int y) const;

  Impl& GetImpl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};
