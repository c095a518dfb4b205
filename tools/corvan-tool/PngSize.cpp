/*
 * Reads the pixel size a PNG declares in its first 24 bytes. These are the fixed signature, an
 * IHDR chunk header with length 13, then the width and height as big-endian numbers. ReadPngSize
 * reads exactly those bytes from a file; a short or unopenable file gives nothing.
 */
#include "tools/corvan-tool/PngSize.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 8> kHeaderChunk{0, 0, 0, 13, 'I', 'H', 'D', 'R'};
constexpr std::size_t kHeaderEnd = 24;  // signature, chunk length and type, width, height

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes) {
  // Most significant byte first: the bytes 00 00 03 20 give 800.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

std::optional<PngSize> ParsePngSize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderEnd) return std::nullopt;
  // Both the signature and the IHDR length and type must match byte for byte, so any other first
  // chunk is refused.
  if (!std::ranges::equal(bytes.subspan(0, 8), kSignature) || !std::ranges::equal(bytes.subspan(8, 8), kHeaderChunk)) {
    return std::nullopt;
  }
  const std::uint32_t width = BigEndian(bytes.subspan(16, 4));
  const std::uint32_t height = BigEndian(bytes.subspan(20, 4));
  // Both are 1 to 2^31 - 1 in a valid file.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PngSize> ReadPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<std::uint8_t, kHeaderEnd> header{};
  // The read fails when the file cannot be opened or holds fewer than 24 bytes.
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  return ParsePngSize(header);
}
