#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <span>
#include <thread>
#include <vector>

// The program's own PNG images, decoded here with the PNG library itself.
// Qt's image reader, even when told the format, first lists every
// image-format plugin there is (opening and parsing each plugin file), and
// the program reads its first images while its main window is being built.

// Reads one of the program's own PNG images: 32-bit RGB, or 32-bit ARGB
// (not premultiplied) when the file has transparency, as Qt's reader gives
// the 8-bit files. A null image when the file is missing or unreadable.
QImage ReadPngImage(const QString& path);

// The same from the bytes of a file; a null image when they are no
// complete PNG image or it would take more than 256 MiB.
QImage DecodePngImage(std::span<const unsigned char> bytes);

// The size in the header of one of the program's own PNG images, without
// decoding its pixels; invalid when the file is missing or no PNG.
QSize ReadPngSize(const QString& path);

// Decodes some of the program's images on a thread of its own, while the
// main thread connects to the display and builds the first window: the
// first ReadPngImage of each of those paths then takes the image decoded
// there (waiting for the rest of it when the thread is at it) instead of
// reading the file; later reads of the path, and a first one that comes
// before the thread to its image, read the file as before. Make it early
// in main, on the main thread; images not asked for by the end are
// dropped.
class PngImagesAhead {
 public:
  explicit PngImagesAhead(std::vector<QString> paths);
  ~PngImagesAhead();
  PngImagesAhead(const PngImagesAhead&) = delete;
  PngImagesAhead& operator=(const PngImagesAhead&) = delete;

 private:
  std::vector<QString> paths_;
  std::thread thread_;
};
