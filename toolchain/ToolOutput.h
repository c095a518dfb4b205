#pragma once

#include <string>
#include <string_view>

// Line ends made uniform: every "\r\n" and every lone "\n" becomes "\r\n".
std::string UniformLineEnds(std::string_view text);

// A tool's output as it arrives, in chunks cut anywhere. Each chunk gives
// back the text that is now whole: line ends made uniform, and neither a
// "\r\n" nor a UTF-8 character cut in two; what could still be the first
// half of one waits for the next chunk or for Finish.
class ToolOutput {
 public:
  std::string Append(std::string_view chunk);
  // Whatever waited at the end of the output.
  std::string Finish();

 private:
  std::string pending_;
};
