#pragma once
// The toolkit's style as the layer gives it to the application: the style
// chosen, with the few standard pictures that the toolkit reads from image
// files at start drawn here instead. The menu bar asks for the picture of
// its button for menus that do not fit as it is made; reading it from its
// file loads a reader of every image format the toolkit has (SVG, JPEG, GIF,
// icons), none of which the program shows.
#include <QProxyStyle>

class TLayerStyle : public QProxyStyle {
 public:
  explicit TLayerStyle(QStyle* style);

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override;
};
