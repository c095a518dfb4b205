#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// A note or buzzer sound as a WAV file holds it: PCM samples with the
// channel count, rate and sample width of its format chunk.
struct WaveSound {
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint16_t bitsPerSample = 0;
  std::vector<std::uint8_t> data;  // whole frames only
};

// Walks the RIFF chunks of a "WAVE" file and takes the "fmt " chunk and the
// first "data" chunk after it; other chunks are skipped. No size is trusted
// beyond the bytes that are there: a data chunk that claims more keeps what
// the file holds. Accepted: one or two channels of 8 or 16 bits at a rate
// above zero. Anything else gives nullopt.
std::optional<WaveSound> ReadWave(std::span<const std::uint8_t> bytes);
std::optional<WaveSound> LoadWaveFile(const std::filesystem::path& path);

// The sound as mono 16-bit samples: channels averaged, 8-bit samples
// (unsigned) widened.
std::vector<std::int16_t> MonoSamples(const WaveSound& sound);
