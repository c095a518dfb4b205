#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolchain/ToolOutput.h"

namespace {

TEST(ToolOutput, UniformLineEnds) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"\r\n\n\r\n", "\r\n\r\n\r\n"},
      {"a\rb", "a\rb"},  // a lone CR stays
      {"a\r\r\nb", "a\r\r\nb"},
  };
  for (const Case& c : cases) EXPECT_EQ(UniformLineEnds(c.in), c.out) << c.in;
}

bool IsWholeUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) return false;
    i += length;
  }
  return true;
}

// The text cut into chunks at the given points.
std::vector<std::string> Feed(const std::string& text, const std::vector<std::size_t>& cuts) {
  ToolOutput output;
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    pieces.push_back(output.Append(text.substr(from, cut - from)));
    from = cut;
  }
  pieces.push_back(output.Append(text.substr(from)));
  pieces.push_back(output.Finish());
  return pieces;
}

TEST(ToolOutput, ChunksCutAnywhereComeOutWhole) {
  // CR LF and LF line ends, two-, three- and four-byte characters.
  const std::string text = "main.c:3: 错误\r\nnext\nß€😀\r\n\r\nend\r";
  for (std::size_t first = 0; first <= text.size(); ++first) {
    for (std::size_t second = first; second <= text.size(); ++second) {
      const std::vector<std::string> pieces = Feed(text, {first, second});
      std::string joined;
      for (const std::string& piece : pieces) {
        EXPECT_TRUE(IsWholeUtf8(piece)) << first << ' ' << second;
        joined += piece;
      }
      ASSERT_EQ(joined, UniformLineEnds(text)) << first << ' ' << second;
    }
  }
}

TEST(ToolOutput, BytesThatAreNoUtf8AreNotLost) {
  // A compiler quoting a GBK source line, cut after a lead byte.
  const std::string text = "\xB8\xE8\xC7\xFA\n\xC4";
  std::string joined;
  for (const std::string& piece : Feed(text, {1, 3, 5})) joined += piece;
  EXPECT_EQ(joined, UniformLineEnds(text));
}

TEST(ToolOutput, CarriageReturnWaitsForItsLineFeed) {
  ToolOutput output;
  EXPECT_EQ(output.Append("make\r"), "make");
  EXPECT_EQ(output.Append("\ndone"), "\r\ndone");
  EXPECT_EQ(output.Finish(), "");
}

}  // namespace
