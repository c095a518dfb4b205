/*
 * Splits a music block's note text into items and turns each item into a frequency and a duration.
 * NextMusicItem cuts one comma-separated item and moves the caller's position past it. TakeField
 * then reads the first three bar-ended fields, and ReadDecimal reads the tempo from what is left.
 * Every number goes through ReadDecimal, so text without digits reads 0 instead of failing.
 */
#include "simulation/MusicItems.h"

#include <algorithm>
#include <limits>

#include "simulation/NoteTable.h"

namespace {

constexpr std::int32_t kMsPerSixteenUnits[] = {1000, 500, 300};

std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The text before the next "|", leaving the rest after it; without a "|"
// the field reads 0 and the rest stays whole.
std::int32_t TakeField(std::string_view& rest) {
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return 0;
  const std::int32_t value = ReadDecimal(rest.substr(0, bar));
  rest.remove_prefix(bar + 1);
  return value;
}

}  // namespace

std::int32_t ReadDecimal(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Capping at 2^32 before each multiply keeps the 64-bit value from overflowing on long digit
    // runs. Saturate then clamps the result, so "99999999999" reads 2147483647 and "-99999999999"
    // reads -2147483648.
    value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t{1} << 32);
  }
  return Saturate(negative ? -value : value);
}

std::int32_t MusicItem::Frequency() const { return NoteFrequency(pitch, sharp); }

std::int32_t MusicItem::DurationMs() const {
  // Example: tempo 1 with length 8 gives 8 * 500 / 16 = 250 ms, while tempo 7 uses length 8
  // directly as 8 ms.
  if (tempo < 0 || tempo > 2) return length;
  return Saturate(std::int64_t{length} * kMsPerSixteenUnits[tempo] / 16);
}

MusicItem NextMusicItem(std::string_view notes, std::size_t& position) {
  position = std::min(position, notes.size());
  const std::size_t comma = notes.find(',', position);
  const std::size_t end = comma == std::string_view::npos ? notes.size() : comma;
  std::string_view rest = notes.substr(position, end - position);
  // Example: for "13|8|0|1,15|4|1|1" from position 0, the item is "13|8|0|1" and position becomes
  // 9. A lone "13" reads pitch, length and sharp as 0 and tempo as 13.
  position = comma == std::string_view::npos ? notes.size() : comma + 1;
  MusicItem item;
  item.pitch = TakeField(rest);
  item.length = TakeField(rest);
  item.sharp = TakeField(rest);
  item.tempo = ReadDecimal(rest);
  return item;
}
