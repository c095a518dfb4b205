/*
 * Loads each listed field picture from an assets folder into a map keyed by its picture number,
 * skipping files that fail to load, and keeps the longest side seen. A lookup of a picture that
 * was not loaded returns the set's own null image.
 */
#include "fieldview/FieldImageSet.h"

#include <QDir>
#include <algorithm>

#include "fieldview/FieldImages.h"
#include "platform/Folders.h"

FieldImageSet::FieldImageSet() : FieldImageSet(QDir(ProgramFolder()).filePath(QStringLiteral("assets"))) {}

FieldImageSet::FieldImageSet(const QString& assetsFolder) {
  const QDir folder(assetsFolder);
  for (const FieldImageFile& file : FieldImageFiles()) {
    QImage image(folder.filePath(QString::fromUtf8(file.name)));
    if (image.isNull()) continue;
    // The robot's top view is ORed onto the picture: it needs opaque pixels.
    if (file.image == kRobotTopView) image = image.convertToFormat(QImage::Format_RGB32);
    const QSizeF size = image.deviceIndependentSize();
    // Starts at zero, so with no picture loaded LargestSide reports zero.
    largestSide_ = std::max({largestSide_, size.width(), size.height()});
    images_[file.image] = image;
  }
}

const QImage& FieldImageSet::Image(ImageId image) const {
  const auto it = images_.find(image);
  return it != images_.end() ? it->second : none_;
}
