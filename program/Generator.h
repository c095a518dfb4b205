#pragma once

#include <string>
#include <string_view>

#include "program/Block.h"

// Turns one program into C source for the controller's tool chain: a main
// program (its start block's name contains "主程序") becomes "int main",
// a sub-program "void sub<s>()". The text is UTF-8 with "\r\n" line ends.
//
// mainProgramCount numbers called sub-programs (a call of list index P names
// sub<P - mainProgramCount + 1>); subProgramNumber is this program's own
// number when it is a sub-program (1 for the first).
//
// When `marked` is met, markStart and markEnd receive the range of its text
// in UTF-16 code units of the returned text; marking an opening or closing
// block of an if or loop marks the whole structure. The caller sets both to
// -1 beforehand; they stay so when the block produced no text.
//
// The parameters of the channel-numbered sensors (kinds 1, 38, 53, 33, 36
// and 66) are clamped into 0..3 and the clamped value is written back.
//
// A block list with broken links yields the text generated up to the break.
std::string GenerateProgramC(BlockList& program, int mainProgramCount, int subProgramNumber,
                             const CBlock* marked, int& markStart, int& markEnd);
// The same text appended to `text`, for a caller that puts several
// programs' texts together; the marked range counts from the appended text's
// beginning.
void AppendProgramC(std::string& text, BlockList& program, int mainProgramCount, int subProgramNumber,
                    const CBlock* marked, int& markStart, int& markEnd);

// The level an on/off output block (kinds 10, 11, 12, 39, 40) drives its
// port to, 0 or 1, from the state index it stores; an index outside the
// table reads as its nearest end.
int OutputBlockLevel(std::int32_t state);

// Text positions are counted as the text panes count them: UTF-16 code
// units. A text longer than kMaxCountedWideChars counts as 0.
inline constexpr int kMaxCountedWideChars = 102400;
int CountWideChars(std::string_view text);
