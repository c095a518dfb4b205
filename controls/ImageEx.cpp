/*
 * Loads a PNG only when it is needed. Load just records the path and drops anything read before.
 * Size answers from the file header until the pixels are read, then from the pixels. GetBitmap
 * reads and converts the pixels once. DrawImageEx draws through GetBitmap.
 */
#include "controls/ImageEx.h"

#include <QPainter>

#include "platform/PngImage.h"

void CImageEx::Load(const QString& path) {
  path_ = path;
  read_ = false;
  bitmap_ = QImage();
  headerSize_.reset();
}

QSize CImageEx::Size() const {
  if (read_) return bitmap_.size();
  if (!headerSize_) {
    const QSize size = ReadPngSize(path_);
    // A header that cannot be read is cached as 0 by 0, so an empty image's size is not looked up
    // again.
    headerSize_ = size.isValid() ? size : QSize(0, 0);  // as the empty image
  }
  return *headerSize_;
}

const QImage& CImageEx::GetBitmap() const {
  if (!read_) {
    // The flag is set before reading, so a file that fails is not tried again.
    read_ = true;
    const QImage image = ReadPngImage(path_);
    if (!image.isNull()) bitmap_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return bitmap_;
}

void DrawImageEx(QPainter& painter, const CImageEx& image, int x, int y, int width, int height, int sourceWidth,
                 int sourceHeight, double opacity) {
  if (image.IsNull()) return;
  const double previous = painter.opacity();
  // The opacity multiplies the painter's own and is restored after the draw.
  if (opacity < 1.0) painter.setOpacity(previous * opacity);
  painter.drawImage(QRect(x, y, width, height), image.GetBitmap(), QRect(0, 0, sourceWidth, sourceHeight));
  painter.setOpacity(previous);
}
