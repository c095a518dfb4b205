#pragma once

#include <string>
#include <string_view>

// Line ends made uniform: every "\r\n" and every lone "\n" becomes "\r\n".
std::string UniformLineEnds(std::string_view text);

// One line of a tool's output as text: the line as it is when it is UTF-8,
// else read as GBK. The tools' own words are ASCII (they run in the C
// locale); what they quote from main.c (source lines, names a #line
// gives) is GBK.
std::string ToolLineText(std::string_view line);

// A tool's output as it arrives, in chunks cut anywhere. Each chunk gives
// back, as UTF-8, the text that is now whole: line ends made uniform, every
// finished line read by ToolLineText, and of the line still open as much as
// is plain ASCII (which reads the same either way); neither a "\r\n" nor a
// character is cut in two. The rest waits for the next chunk or for Finish.
class ToolOutput {
 public:
  std::string Append(std::string_view chunk);
  // Whatever waited at the end of the output.
  std::string Finish();

 private:
  std::string pending_;
};
