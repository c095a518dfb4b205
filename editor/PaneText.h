#pragma once

#include <string>
#include <string_view>

// The program-text pane keeps its text with "\n" line ends, while the
// generated C, the range the document marks in it and the text the build
// takes all count "\r\n". Positions are UTF-16 code units, as the pane
// counts them.

struct PaneText {
  std::string text;   // every "\r\n" as "\n"
  int markStart = -1;  // the marked range moved to match; -1, -1 when none
  int markEnd = -1;
};

PaneText ToPaneText(std::string_view crlfText, int markStart, int markEnd);

// The pane's text with every line end "\r\n" again.
std::string FromPaneText(std::string_view lfText);

// The part of a text that changed: the old text's units [start,
// start + removed) became the new text's [start, start + inserted); all
// before and after is the same in both. A change never begins or ends
// inside a surrogate pair.
struct TextChange {
  std::size_t start = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
};
TextChange FindTextChange(std::u16string_view before, std::u16string_view after);
