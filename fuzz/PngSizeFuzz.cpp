// Reads arbitrary bytes as the head of a PNG image. An accepted size is
// positive in both directions.
#include <cstddef>
#include <cstdint>

#include "tools/corvan-tool/PngSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto png = ParsePngSize({data, size});
  if (png && (png->width <= 0 || png->height <= 0)) __builtin_trap();
  return 0;
}
