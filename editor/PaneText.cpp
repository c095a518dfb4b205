#include "editor/PaneText.h"

#include <algorithm>
#include <vector>

namespace {

// UTF-16 units a UTF-8 byte starts: two for a four-byte sequence, none for
// a continuation byte.
int Utf16UnitsOf(unsigned char byte) {
  if ((byte & 0xC0) == 0x80) return 0;
  return byte >= 0xF0 ? 2 : 1;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

PaneText ToPaneText(std::string_view crlfText, int markStart, int markEnd) {
  PaneText pane;
  pane.text.reserve(crlfText.size());
  const bool marked = markStart >= 0 && markEnd >= markStart;
  // UTF-16 positions of the carriage returns that go, in ascending order;
  // counted only up to the end of the mark, where they matter.
  std::vector<int> dropped;
  int position = 0;
  std::size_t counted = 0;  // bytes whose units are in `position`
  for (std::size_t from = 0; from < crlfText.size();) {
    std::size_t cr = crlfText.find("\r\n", from);
    if (cr == std::string_view::npos) cr = crlfText.size();
    pane.text.append(crlfText, from, cr - from);
    if (cr == crlfText.size()) break;
    if (marked && position <= markEnd) {
      for (; counted < cr; ++counted) position += Utf16UnitsOf(static_cast<unsigned char>(crlfText[counted]));
      dropped.push_back(position);
    }
    from = cr + 1;  // the line feed stays
  }
  const auto shift = [&dropped](int offset) {
    return offset - static_cast<int>(std::lower_bound(dropped.begin(), dropped.end(), offset) - dropped.begin());
  };
  if (marked) {
    pane.markStart = shift(markStart);
    pane.markEnd = shift(markEnd);
  }
  return pane;
}

std::string FromPaneText(std::string_view lfText) {
  std::string text;
  text.reserve(lfText.size() + lfText.size() / 16);
  for (std::size_t i = 0; i < lfText.size(); ++i) {
    if (lfText[i] == '\n' && (i == 0 || lfText[i - 1] != '\r')) text += '\r';
    text += lfText[i];
  }
  return text;
}

TextChange FindTextChange(std::u16string_view before, std::u16string_view after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  if (prefix > 0 && IsHighSurrogate(before[prefix - 1])) --prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  if (suffix > 0 && IsLowSurrogate(before[before.size() - suffix])) --suffix;
  return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}
