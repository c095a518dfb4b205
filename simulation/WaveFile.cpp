/*
 * Parses RIFF WAVE bytes into the format fields and whole-frame PCM data, reading little-endian
 * fields and walking the chunks with every claimed size bounded by the bytes present. It also
 * turns the result into mono 16-bit samples by averaging the channels.
 */
#include "simulation/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "program/FileBytes.h"

namespace {

constexpr std::size_t kTagSize = 4;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kFormatChunkMinimum = 16;

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t offset, const char (&tag)[kTagSize + 1]) {
  // Checks the length first, so a tag past the end reads as absent rather than reading out of
  // range.
  return bytes.size() >= offset + kTagSize && std::memcmp(bytes.data() + offset, tag, kTagSize) == 0;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

bool FormatAccepted(const WaveSound& sound) {
  return (sound.channels == 1 || sound.channels == 2) && (sound.bitsPerSample == 8 || sound.bitsPerSample == 16) &&
         sound.samplesPerSecond > 0;
}

std::size_t FrameSize(const WaveSound& sound) { return std::size_t{sound.channels} * sound.bitsPerSample / 8; }

}  // namespace

std::optional<WaveSound> ReadWave(std::span<const std::uint8_t> bytes) {
  if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return std::nullopt;
  WaveSound sound;
  bool haveFormat = false;
  std::size_t offset = 12;
  // Offset never exceeds the size here: the WAVE tag check proves at least 12 bytes, and each
  // advance is at most what remains. So the subtraction cannot wrap.
  while (bytes.size() - offset >= kChunkHeaderSize) {
    const std::size_t bodyOffset = offset + kChunkHeaderSize;
    const std::size_t remaining = bytes.size() - bodyOffset;
    const std::size_t claimed = ReadU32(bytes, offset + kTagSize);
    // The clamped size bounds the format and data reads. The claimed size still drives the skip
    // below, so a truncated chunk ends the walk.
    const std::size_t size = std::min(claimed, remaining);
    if (HasTag(bytes, offset, "fmt ")) {
      if (size < kFormatChunkMinimum) return std::nullopt;
      sound.channels = ReadU16(bytes, bodyOffset + 2);
      sound.samplesPerSecond = ReadU32(bytes, bodyOffset + 4);
      sound.bitsPerSample = ReadU16(bytes, bodyOffset + 14);
      if (!FormatAccepted(sound)) return std::nullopt;
      haveFormat = true;
    } else if (HasTag(bytes, offset, "data") && haveFormat) {
      // Drops a trailing partial frame; for example, stereo 16-bit (frame 4) with 10 bytes keeps
      // 8. The frame size is nonzero because the format was accepted.
      const std::size_t whole = size - size % FrameSize(sound);
      sound.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(bodyOffset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(bodyOffset + whole));
      return sound;
    }
    // Chunk bodies are padded to an even length.
    const std::size_t padded = claimed + (claimed & 1u);
    // A body running past the end stops the walk and gives nullopt.
    if (padded > remaining) break;
    offset = bodyOffset + padded;
  }
  return std::nullopt;
}

std::optional<WaveSound> LoadWaveFile(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return ReadWave(*bytes);
}

std::vector<std::int16_t> MonoSamples(const WaveSound& sound) {
  const std::size_t frameSize = FrameSize(sound);
  if (frameSize == 0) return {};
  const std::size_t bytesPerSample = sound.bitsPerSample / 8u;
  std::vector<std::int16_t> mono;
  mono.reserve(sound.data.size() / frameSize);
  for (std::size_t frame = 0; frame + frameSize <= sound.data.size(); frame += frameSize) {
    int sum = 0;
    for (std::size_t channel = 0; channel < sound.channels; ++channel) {
      const std::size_t at = frame + channel * bytesPerSample;
      if (bytesPerSample == 1) {
        // Unsigned around 128: 255 becomes 127 * 256 = 32512, and 0 becomes -32768.
        sum += (sound.data[at] - 128) * 256;
      } else {
        sum += static_cast<std::int16_t>(sound.data[at] | sound.data[at + 1] << 8);
      }
    }
    // The sum of two 16-bit channels fits in an int; dividing by the channel count brings it back
    // into range.
    mono.push_back(static_cast<std::int16_t>(sum / sound.channels));
  }
  return mono;
}
