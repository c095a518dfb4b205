#pragma once

#include <QImage>
#include <QString>

class QPainter;

// A PNG image from the assets folder, drawn with an opacity. A missing or
// unreadable file gives an empty image, which draws nothing.
class CImageEx {
 public:
  CImageEx() = default;
  explicit CImageEx(const QString& path) { Load(path); }

  bool Load(const QString& path);
  bool IsNull() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // The pixels in the drawing format, converted once on first use.
  const QImage& GetBitmap() const;

 private:
  QImage image_;
  mutable QImage bitmap_;
};

// Draws the source rectangle (0, 0, sourceWidth, sourceHeight) of the image
// into the destination rectangle; an opacity of 1 or more draws plainly.
void DrawImageEx(QPainter& painter, const CImageEx& image, int x, int y, int width, int height, int sourceWidth,
                 int sourceHeight, double opacity);
