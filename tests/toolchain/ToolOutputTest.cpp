#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "program/Gbk.h"
#include "tests/support/TempFolder.h"
#include "tests/toolchain/BuildTestSupport.h"
#include "toolchain/ToolChainBuild.h"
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

// Each line is UTF-8 when it is well formed, else GBK: a compiler's own
// messages are UTF-8 and the source lines it quotes are main.c's GBK.
TEST(ToolOutput, EachLineReadsAsUtf8OrElseGbk) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"UTF-8 line", "error: \xE2\x80\x98x\xE2\x80\x99\n", "error: \xE2\x80\x98x\xE2\x80\x99\r\n"},
      {"GBK line", "x = 1; // \xD6\xD0\xCE\xC4\r\n", "x = 1; // 中文\r\n"},
      {"one of each", "\xE4\xB8\xAD\n\xD6\xD0\n", "中\r\n中\r\n"},
      {"bytes neither reads", "\xFF\n", "\xEF\xBF\xBD\r\n"},
      {"GBK cut at the end", "\xB8\xE8\xC7\xFA\n\xC4", "歌曲\r\n\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // Whole, and cut at every point into two chunks.
    for (std::size_t cut = 0; cut <= c.in.size(); ++cut) {
      std::string joined;
      for (const std::string& piece : Feed(c.in, {cut})) {
        EXPECT_TRUE(IsWholeUtf8(piece)) << c.name << ' ' << cut;
        joined += piece;
      }
      EXPECT_EQ(joined, c.out) << c.name << ' ' << cut;
    }
  }
}

// Of a line still open, the ASCII start shows at once (a progress bar
// drawn a mark at a time); the rest waits for the line's end.
TEST(ToolOutput, OpenLineShowsItsAsciiStart) {
  ToolOutput output;
  EXPECT_EQ(output.Append("Writing | ##"), "Writing | ##");
  EXPECT_EQ(output.Append("## \xD6"), "## ");
  EXPECT_EQ(output.Append("\xD0\n"), "中\r\n");
  EXPECT_EQ(output.Finish(), "");
}

// What a real compiler writes for a GBK source line with an error on it.
TEST(ToolOutput, CompilerQuotingAGbkSourceLineReadsAsText) {
  const char* compiler = std::system("avr-gcc --version >/dev/null 2>&1") == 0 ? "avr-gcc"
                         : std::system("gcc --version >/dev/null 2>&1") == 0   ? "gcc"
                                                                               : nullptr;
  if (compiler == nullptr) GTEST_SKIP() << "no compiler on PATH";
  TempFolder folder;
  std::ofstream(folder.path() / "main.c", std::ios::binary)
      << "int main(void){\r\n  x = 1; // \xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\r\n  return 0;\r\n}\r\n";
  std::string raw;
  WaitingToolRunner runner;
  ASSERT_TRUE(runner.Run({compiler, "-fsyntax-only", "main.c"}, folder.path(),
                         [&](std::string_view chunk) { raw += chunk; }));
  ASSERT_NE(raw.find("\xD6\xD0\xCE\xC4"), std::string::npos) << "the compiler quotes the line as it stands";
  // Fed a few bytes at a time, as a pipe may deliver it.
  ToolOutput output;
  std::string shown;
  for (std::size_t at = 0; at < raw.size(); at += 7) shown += output.Append(std::string_view(raw).substr(at, 7));
  shown += output.Finish();
  EXPECT_NE(shown.find("x = 1; // 中文注释\r\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("main.c:2:3: error"), std::string::npos) << shown;
  EXPECT_TRUE(IsValidUtf8(shown));
}

// A compiler message that names a GBK file and quotes tokens, under a UTF-8
// locale of ours: the whole line reads as text, quotes and all.
TEST(ToolOutput, CompilerMessageNamingAGbkFileReadsAsText) {
  const char* compiler = std::system("avr-gcc --version >/dev/null 2>&1") == 0 ? "avr-gcc"
                         : std::system("gcc --version >/dev/null 2>&1") == 0   ? "gcc"
                                                                               : nullptr;
  if (compiler == nullptr) GTEST_SKIP() << "no compiler on PATH";
  const build_test::ScopedEnv locale{"LC_ALL", "C.UTF-8"};
  TempFolder folder;
  // #line "机器人.c", then a missing ";".
  std::ofstream(folder.path() / "main.c", std::ios::binary)
      << "#line 1 \"\xBB\xFA\xC6\xF7\xC8\xCB.c\"\r\nint a = 1\r\nint b;\r\n";
  std::string shown;
  ToolOutput output;
  WaitingToolRunner runner;
  ASSERT_TRUE(runner.Run({compiler, "-fsyntax-only", "main.c"}, folder.path(),
                         [&](std::string_view chunk) { shown += output.Append(chunk); }));
  shown += output.Finish();
  EXPECT_NE(shown.find("机器人.c:2:1: error: expected ',' or ';' before 'int'\r\n"), std::string::npos) << shown;
  EXPECT_TRUE(IsValidUtf8(shown));
}

TEST(ToolOutput, CarriageReturnWaitsForItsLineFeed) {
  ToolOutput output;
  EXPECT_EQ(output.Append("make\r"), "make");
  EXPECT_EQ(output.Append("\ndone"), "\r\ndone");
  EXPECT_EQ(output.Finish(), "");
}

}  // namespace
