#pragma once
// A font described as the classic font call describes it. The toolkit font is
// made on first use, so a TFont may exist before the application does.
//
// Height: negative, the character (em) height in pixels; positive, the cell
// height (ascent plus descent) it must fit; 0, the layer's default of 11
// pixels (8 points at 96 dots per inch). Width, escapement, orientation, the
// character set and the precisions are recorded but do not change the drawing.
// With no face name the family chooses the face: Swiss and "don't care" give
// Liberation Sans (the nearest in metrics to the classic sans serif), Roman
// Liberation Serif, Modern Liberation Mono. Glyphs are drawn without
// smoothing unless the quality is ANTIALIASED_QUALITY, and never kerned, so a
// text's extent is the sum of its characters' extents.
#include <memory>
#include <string_view>

#include "platform/gdi/gdi_constants.h"

class TFont {
 public:
  // The layer's default: 8-point Liberation Sans, normal weight.
  TFont();
  TFont(int height, int width, int escapement, int orientation, int weight, bool italic,
        bool underline, bool strikeOut, int charSet, int outPrecision, int clipPrecision,
        int quality, int pitchAndFamily, std::string_view faceName);
  // height -MulDiv(pointSize, 96, 72), Swiss family, default quality.
  explicit TFont(int pointSize, std::string_view faceName = {}, int weight = FW_NORMAL);

  int GetHeight() const;
  int GetWeight() const;
  bool IsItalic() const;

  // Two fonts are the same when they are copies of one made font.
  friend bool operator==(const TFont& a, const TFont& b) { return a.impl_ == b.impl_; }

  struct Impl;
  const Impl& GetImpl() const { return *impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};
