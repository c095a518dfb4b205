/*
 * Builds WAVE byte strings by chaining appenders. Each call writes little-endian fields or raw
 * bytes to one growing vector and returns the builder, so a test reads in its chunks' order. The
 * RIFF size field stays zero, and Chunk writes whatever size it is given, so a reader sees claimed
 * sizes that need not match the bytes.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hand-built RIFF files for the sound tests: chunks are appended with the
// size they claim, which may differ from what they hold.
class WaveBytes {
 public:
  // Every file starts with the RIFF tag, a zero size and WAVE; a test that wants another header
  // overwrites bytes afterwards.
  WaveBytes() { Tag("RIFF").U32(0).Tag("WAVE"); }

  WaveBytes& Tag(const std::string& tag) {
    bytes_.insert(bytes_.end(), tag.begin(), tag.end());
    return *this;
  }
  // Low byte first; bits above 16 are dropped, so U16(0x12345) writes 0x45, 0x23.
  WaveBytes& U16(std::uint32_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  // Low half first, which gives all four bytes in little-endian order.
  WaveBytes& U32(std::uint32_t value) { return U16(value & 0xFFFFu).U16(value >> 16); }
  WaveBytes& Raw(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  // A PCM format chunk.
  WaveBytes& Format(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    // Bytes per frame: 2 channels of 16 bits give 4, and the byte rate written next is rate * 4.
    const std::uint32_t align = channels * bits / 8;
    // A 16-byte body: format code 1, then the channels, rate, byte rate, frame size and bits.
    return Tag("fmt ").U32(16).U16(1).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
  }
  WaveBytes& Chunk(const std::string& tag, std::uint32_t claimedSize, const std::vector<std::uint8_t>& body) {
    return Tag(tag).U32(claimedSize).Raw(body);
  }
  WaveBytes& Data(const std::vector<std::uint8_t>& body) {
    return Chunk("data", static_cast<std::uint32_t>(body.size()), body);
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};
