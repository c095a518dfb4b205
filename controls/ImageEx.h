#pragma once

#include <QImage>
#include <QString>
#include <optional>

class QPainter;

// A PNG image from the assets folder, drawn with an opacity. A missing or
// unreadable file gives an empty image, which draws nothing. The file is
// read when the image is first asked for, not when it is named: a window
// names many more pictures (every palette drawer's, every hover and
// pressed state) than its first paint shows.
class CImageEx {
 public:
  CImageEx() = default;
  explicit CImageEx(const QString& path) { Load(path); }

  void Load(const QString& path);
  bool IsNull() const { return GetBitmap().isNull(); }
  // The size is read from the file's header while the pixels are unread:
  // a window lays out by the sizes of pictures it does not show yet.
  int Width() const { return Size().width(); }
  int Height() const { return Size().height(); }
  QSize Size() const;
  // The pixels in the drawing format.
  const QImage& GetBitmap() const;

 private:
  QString path_;
  mutable bool read_ = true;  // nothing named yet reads as empty
  mutable QImage bitmap_;
  mutable std::optional<QSize> headerSize_;
};

// Draws the source rectangle (0, 0, sourceWidth, sourceHeight) of the image
// into the destination rectangle; an opacity of 1 or more draws plainly.
void DrawImageEx(QPainter& painter, const CImageEx& image, int x, int y, int width, int height, int sourceWidth,
                 int sourceHeight, double opacity);
