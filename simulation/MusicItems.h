#pragma once

#include <cstdint>
#include <string_view>

// One note of a music block's list: items are separated by ",", each is
// "pitch|length|sharp|tempo" in decimal.
struct MusicItem {
  std::int32_t pitch = 0;   // index into NoteFrequencyTable, 0 a rest
  std::int32_t length = 0;  // sixteenths of a beat unit
  std::int32_t sharp = 0;   // non-zero raises the note a half step
  std::int32_t tempo = 0;   // 0, 1, 2: 1000, 500, 300 ms per 16 units; else length is in ms

  std::int32_t Frequency() const;
  std::int32_t DurationMs() const;
};

// Reads the item that starts at `position` (up to the next "," or the end)
// and moves `position` past that ",". A field without its "|" reads 0 and
// leaves the rest to the next field; numbers are read as far as they go.
MusicItem NextMusicItem(std::string_view notes, std::size_t& position);

// A decimal integer as far as it goes: leading blanks, a sign, digits;
// 0 when none, saturated at the ends of the int32 range.
std::int32_t ReadDecimal(std::string_view text);
