/*
 * Builds a mono 16-bit WAV in memory for one frequency. A RIFF header is written little-endian,
 * byte by byte, followed by a sine buffer whose length is the rate divided by gcd(rate,
 * frequency). For 440 Hz the gcd is 10, giving 2205 samples that hold 44 whole periods and 4410
 * data bytes.
 */
#include "tools/music-generator/NoteWave.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr std::uint16_t kBits = 16;
constexpr double kAmplitude = 0.4 * 32767;  // room for both voices at once

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> NoteWaveBytes(std::int32_t frequency) {
  const auto hertz = static_cast<std::uint32_t>(frequency);
  const std::uint32_t common = std::gcd(kRate, hertz);
  const std::uint32_t samples = kRate / common;
  const std::uint32_t periods = hertz / common;
  const std::uint32_t dataSize = samples * kBits / 8;

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // data.
  Put32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * kBits / 8);
  Put16(out, kBits / 8);
  Put16(out, kBits);
  PutTag(out, "data");
  Put32(out, dataSize);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // Over the buffer the phase covers exactly `periods` full turns, so the last sample leads
    // smoothly into the first when looped.
    const double phase = 2.0 * std::numbers::pi * periods * i / samples;
    const auto value = static_cast<std::int16_t>(std::lround(kAmplitude * std::sin(phase)));
    Put16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}
