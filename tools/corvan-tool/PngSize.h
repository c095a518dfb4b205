#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct PngSize {
  int width = 0;
  int height = 0;
};

// The pixel size a PNG file declares in its header chunk, without decoding
// the image; nothing when the bytes are no PNG header.
std::optional<PngSize> ParsePngSize(std::span<const std::uint8_t> bytes);
std::optional<PngSize> ReadPngSize(const std::string& path);
