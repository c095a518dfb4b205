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

}  // namespace

PaneText ToPaneText(std::string_view crlfText, int markStart, int markEnd) {
  PaneText pane;
  pane.text.reserve(crlfText.size());
  // UTF-16 positions of the carriage returns that go, in ascending order.
  std::vector<int> dropped;
  int position = 0;
  for (std::size_t i = 0; i < crlfText.size(); ++i) {
    const char c = crlfText[i];
    if (c == '\r' && i + 1 < crlfText.size() && crlfText[i + 1] == '\n') {
      dropped.push_back(position);
    } else {
      pane.text += c;
    }
    position += Utf16UnitsOf(static_cast<unsigned char>(c));
  }
  const auto shift = [&dropped](int offset) {
    return offset - static_cast<int>(std::lower_bound(dropped.begin(), dropped.end(), offset) - dropped.begin());
  };
  if (markStart >= 0 && markEnd >= markStart) {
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
