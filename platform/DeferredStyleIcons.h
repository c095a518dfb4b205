#pragma once

#include <QProxyStyle>

// The application's style, whose standard icons (the menu bar's extension
// arrow, the window buttons of the frames) are read when first drawn, not
// when a widget asks for them. Qt reads them from files by guessing the
// format, which makes it load every image-format plugin there is, with the
// libraries each one needs; a start that draws none of them need not.
// Everything else is the platform's default style's.
class DeferredIconStyle final : public QProxyStyle {
 public:
  DeferredIconStyle() = default;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
