#pragma once

#include <QImage>
#include <QString>
#include <map>

#include "field/Painter.h"

// The field's pictures (FieldImages.h), read once from the assets folder.
// A picture that is missing stays null and is not drawn.
class FieldImageSet {
 public:
  // From the assets folder beside the executable.
  FieldImageSet();
  // From another folder (tests).
  explicit FieldImageSet(const QString& assetsFolder);

  const QImage& Image(ImageId image) const;
  // The longest side of any picture, device-independent pixels.
  double LargestSide() const { return largestSide_; }

 private:
  std::map<ImageId, QImage> images_;
  QImage none_;
  double largestSide_ = 0.0;
};
