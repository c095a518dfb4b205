#pragma once

#include <cstdint>
#include <vector>

// The sound file of one note: a sine of the frequency, 22 050 samples per
// second, 16 bits, mono, in a plain 44-byte WAV header. It holds the
// smallest whole number of periods that fills a whole number of samples,
// so that looping it does not click.
std::vector<std::uint8_t> NoteWaveBytes(std::int32_t frequency);
