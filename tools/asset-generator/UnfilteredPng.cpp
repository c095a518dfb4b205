/*
 * Writes an opaque QImage through libpng directly, so that the row filter and compression level
 * can be set. WriteUnfilteredPng converts the image to 8-bit RGB, collects a pointer to each scan
 * line and opens the file with C stdio. It then hands these to a PngWriter, which owns libpng's
 * write and info structures for one file and frees them in its destructor. libpng reports errors
 * by a long jump back to Write, which then returns false; warnings are dropped.
 */
#include "UnfilteredPng.h"

#include <png.h>

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// libpng must not get control back from its error callback; this jumps to the setjmp in Write.
[[noreturn]] void StopWriting(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// One file being written; the library leaves an error by a long jump back
// into Write, between whose two ends nothing with a destructor is made.
class PngWriter {
 public:
  PngWriter() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopWriting, IgnoreWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool Write(std::FILE* file, const QImage& rgb, png_bytepp rows) {
    if (info_ == nullptr) return false;
    // setjmp returns 0 on the way in and nonzero once StopWriting jumps back, so any libpng error
    // in the calls below ends here as false.
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    png_init_io(png_, file);
    png_set_IHDR(png_, info_, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rgb.dotsPerMeterX() > 0 || rgb.dotsPerMeterY() > 0) {
      png_set_pHYs(png_, info_, png_uint_32(rgb.dotsPerMeterX()), png_uint_32(rgb.dotsPerMeterY()),
                   PNG_RESOLUTION_METER);
    }
    // Forces every row to be stored unfiltered; 9 is zlib's strongest compression level.
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png_, 9);
    png_write_info(png_, info_);
    png_write_image(png_, rows);
    png_write_end(png_, info_);
    return true;
  }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

bool WriteUnfilteredPng(const QImage& image, const QString& path) {
  // hasAlphaChannel depends on the format, so an ARGB image is refused even if every pixel is
  // opaque.
  if (image.isNull() || image.hasAlphaChannel()) return false;
  QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  // The row pointers point into rgb's own buffer, which must stay alive until the write is done.
  std::vector<png_bytep> rows(static_cast<std::size_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) rows[static_cast<std::size_t>(y)] = rgb.scanLine(y);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "wb"),
                                                               std::fclose);
  if (!file) return false;
  PngWriter writer;
  // writer is declared after file, so it is destroyed first. fflush makes buffered write failures
  // show up as false before fclose runs.
  return writer.Write(file.get(), rgb, rows.data()) && std::fflush(file.get()) == 0;
}
