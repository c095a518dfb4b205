// Reads arbitrary bytes as one of the program's PNG images: no image, or
// one in one of the two formats the reader promises, of the size its
// header gives.
#include <cstddef>
#include <cstdint>

#include "platform/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QImage image = DecodePngImage({data, size});
  if (image.isNull()) return 0;
  if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32) __builtin_trap();
  if (image.width() <= 0 || image.height() <= 0) __builtin_trap();
  return 0;
}
