// The program-text pane's line ends and the marked range moved with them,
// and the source viewer's text.
#include <gtest/gtest.h>

#include "editor/PaneText.h"
#include "editor/SourceProgramText.h"
#include "tests/editor/ViewFixture.h"

namespace {

TEST(PaneText, MarksMoveWithTheLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    int start, end;
    std::string pane;
    int paneStart, paneEnd;
  };
  const Case cases[] = {
      {"no mark", "a\r\nb\r\n", -1, -1, "a\nb\n", -1, -1},
      {"after two line ends", "a\r\nb\r\nmark\r\n", 6, 10, "a\nb\nmark\n", 4, 8},
      {"a mark over a line end", "x\r\nab\r\ncd\r\n", 3, 9, "x\nab\ncd\n", 2, 7},
      {"wide characters count once", "主程序\r\nab", 5, 7, "主程序\nab", 4, 6},
      {"a character outside the basic plane counts twice", "\xF0\x9F\x99\x82\r\nab", 4, 6,
       "\xF0\x9F\x99\x82\nab", 3, 5},
      {"a lone carriage return stays", "a\rb\r\nc", 5, 6, "a\rb\nc", 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaneText pane = ToPaneText(c.text, c.start, c.end);
    EXPECT_EQ(pane.text, c.pane);
    EXPECT_EQ(pane.markStart, c.paneStart);
    EXPECT_EQ(pane.markEnd, c.paneEnd);
  }
}

// start is the length of the common prefix. removed and inserted are what is left of each text
// after the common prefix and the common suffix.
TEST(PaneText, AChangeIsFoundBetweenWhatStaysTheSame) {
  struct Case {
    const char* name;
    std::u16string before, after;
    TextChange change;
  };
  const Case cases[] = {
      {"unchanged", u"abc", u"abc", {3, 0, 0}},
      {"a line inserted", u"a\nc\n", u"a\nb\nc\n", {2, 0, 2}},
      {"a line removed", u"a\nb\nc\n", u"a\nc\n", {2, 2, 0}},
      {"a word replaced", u"x = 1;", u"x = 22;", {4, 1, 2}},
      {"from empty", u"", u"ab", {0, 0, 2}},
      {"to empty", u"ab", u"", {0, 2, 0}},
      {"repeated text takes the earliest place", u"aaa", u"aaaa", {3, 0, 1}},
      // A character outside the basic plane is never cut in two.
      {"the low half differs", u"a\U0001F642b", u"a\U0001F643b", {1, 2, 2}},
      {"the high half differs", u"a\U0001F642b", u"a\U0002F642b", {1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextChange change = FindTextChange(c.before, c.after);
    EXPECT_EQ(change.start, c.change.start);
    EXPECT_EQ(change.removed, c.change.removed);
    EXPECT_EQ(change.inserted, c.change.inserted);
    std::u16string applied = c.before;
    applied.replace(change.start, change.removed, c.after.substr(change.start, change.inserted));
    EXPECT_EQ(applied, c.after);
  }
}

TEST(PaneText, TheBuildGetsItsLineEndsBack) {
  // A lone LF gains a CR, and an existing CRLF is left as it is rather than doubled.
  EXPECT_EQ(FromPaneText("a\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(FromPaneText("a\r\nb"), "a\r\nb");
  EXPECT_EQ(FromPaneText("\n"), "\r\n");
  // A round trip through the pane gives back the build's text unchanged.
  EXPECT_EQ(FromPaneText(ToPaneText("int main(void){\r\n}\r\n", -1, -1).text), "int main(void){\r\n}\r\n");
}

// SourceProgramText builds the text of one main program together with every sub-program. The
// sub-programs come first, and mainPrograms counts the main programs.
TEST(SourceProgramText, OneMainProgramWithEverySubProgram) {
  ViewFixture f;
  f.view.Execute(Cmd::kNewProgram);  // 主程序2, current
  f.Click(BLOCK_TURN);
  f.doc.AddProgram("A");
  f.view.Execute(Cmd::kViewMainPrograms);
  f.ClickProgram(1);  // 主程序2 again
  const SourceProgram second = SourceProgramText(f.doc.m_programs, 1);
  EXPECT_EQ(second.mainPrograms, 2);
  EXPECT_TRUE(second.text.starts_with("void sub1(){\r\n")) << second.text;
  // What the pane shows for the same main program.
  EXPECT_EQ(second.text, f.host.paneText);
  const SourceProgram first = SourceProgramText(f.doc.m_programs, 0);
  EXPECT_NE(first.text, second.text);
  // An index with no main program falls back to the first one.
  EXPECT_EQ(SourceProgramText(f.doc.m_programs, 9).text, first.text);  // no program there: the first
}

}  // namespace
