#include "controls/ImageEx.h"

#include <QPainter>

bool CImageEx::Load(const QString& path) {
  image_ = QImage(path);
  bitmap_ = QImage();
  return !image_.isNull();
}

const QImage& CImageEx::GetBitmap() const {
  if (bitmap_.isNull() && !image_.isNull()) bitmap_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return bitmap_;
}

void DrawImageEx(QPainter& painter, const CImageEx& image, int x, int y, int width, int height, int sourceWidth,
                 int sourceHeight, double opacity) {
  if (image.IsNull()) return;
  const double previous = painter.opacity();
  if (opacity < 1.0) painter.setOpacity(previous * opacity);
  painter.drawImage(QRect(x, y, width, height), image.GetBitmap(), QRect(0, 0, sourceWidth, sourceHeight));
  painter.setOpacity(previous);
}
