// The code editor's files: each opened in its own encoding, and saved with
// every byte outside the edits as it was (line ends, byte order marks and
// bytes that no encoding reads included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolchain/SourceFile.h"

namespace {

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string StringOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The text with line `line` (from 0) replaced by `content`.
std::u16string WithLine(const std::u16string& text, std::size_t line, const std::u16string& content) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = text.find(u'\n', start) + 1;
  std::size_t end = text.find(u'\n', start);
  if (end == std::u16string::npos) end = text.size();
  return text.substr(0, start) + content + text.substr(end);
}

// The bytes with the content of line `line` (its line end kept) replaced.
std::string WithLineBytes(const std::string& bytes, std::size_t line, const std::string& content) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = bytes.find('\n', start) + 1;
  std::size_t end = bytes.find('\n', start);
  if (end == std::string::npos) end = bytes.size();
  if (end > start && bytes[end - 1] == '\r') --end;
  return bytes.substr(0, start) + content + bytes.substr(end);
}

const std::u16string kEdit = u"int b = 1; // 改";
const std::string kEditGbk = "int b = 1; // \xB8\xC4";
const std::string kEditUtf8 = "int b = 1; // 改";

struct FileCase {
  const char* name;
  std::string bytes;
  SourceEncoding encoding;
  std::u16string firstLine;  // as the editor shows it
  std::size_t editedLine;
};

class SourceFileCases : public testing::TestWithParam<FileCase> {};

TEST_P(SourceFileCases, OpensInItsEncodingAndSavesOnlyTheEdit) {
  const FileCase& c = GetParam();
  const SourceFile file(BytesOf(c.bytes));
  EXPECT_EQ(file.Encoding(), c.encoding);
  EXPECT_EQ(file.Text().substr(0, file.Text().find(u'\n')), c.firstLine);
  // Saved unchanged: the very same bytes.
  EXPECT_EQ(StringOf(*file.Store(file.Text())), c.bytes);
  // One line edited: that line's content alone differs.
  const std::string edit = c.encoding == SourceEncoding::Gbk ? kEditGbk : kEditUtf8;
  const std::optional<Bytes> saved = file.Store(WithLine(file.Text(), c.editedLine, kEdit));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(StringOf(*saved), WithLineBytes(c.bytes, c.editedLine, edit));
  // Opened again, the file shows the edit.
  EXPECT_EQ(SourceFile(*saved).Text(), WithLine(file.Text(), c.editedLine, kEdit));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SourceFileCases,
    testing::Values(
        FileCase{"Ascii", "int a;\r\nint b;\r\nint c;\r\n", SourceEncoding::Gbk, u"int a;", 1},
        FileCase{"Gbk", "// \xD6\xD0\xCE\xC4\r\nint b;\r\n// \xD7\xA2\r\n", SourceEncoding::Gbk, u"// 中文", 1},
        FileCase{"GbkEditOfAChineseLine", "// \xD6\xD0\xCE\xC4\r\nint b;\r\n", SourceEncoding::Gbk, u"// 中文", 0},
        FileCase{"Utf8", "// 中文\nint b;\n// 注\n", SourceEncoding::Utf8, u"// 中文", 1},
        FileCase{"Utf8WithBom", "\xEF\xBB\xBF// 中\r\nint b;\r\n// 注", SourceEncoding::Utf8Bom, u"// 中", 2},
        FileCase{"Utf8FourByteCharacter", "// 😀\nint b;\n", SourceEncoding::Utf8, u"// 😀", 1},
        FileCase{"MixedLineEnds", "a\r\nb\nc\r\nd\re", SourceEncoding::Gbk, u"a", 1},
        FileCase{"MixedEncodings", "// \xE4\xB8\xAD\r\n// \xD6\xD0\r\nint b;\r\n", SourceEncoding::Gbk, u"// 中", 2},
        FileCase{"InvalidBytes", "x\xFF\r\nint b;\r\n\x81\r\n\x80", SourceEncoding::Gbk, u"x\xFFFD", 1},
        FileCase{"Utf8WithBomAndInvalidBytes", "\xEF\xBB\xBF\xFF\xC3\nint b;\n", SourceEncoding::Utf8Bom,
                 u"\xFFFD\xFFFD", 1},
        FileCase{"NoLineEndAtTheEnd", "\xD6\xD0\r\nint b;", SourceEncoding::Gbk, u"中", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Edits far apart, lines put in and taken out: everything between keeps
// its bytes, and new lines take the file's line end.
TEST(SourceFile, SeveralEditsKeepEverythingBetween) {
  const std::string bytes = "\xD6\xD0\r\nkeep\x81\nA\r\nB\r\nC\r\nkeep\xFF\r\nZ\r\n";
  const SourceFile file(BytesOf(bytes));
  std::u16string text = file.Text();
  text = WithLine(text, 0, u"\x6587");   // 中 becomes 文
  text = WithLine(text, 3, u"B\nnew");   // a line put in after B
  text.erase(text.find(u"C\n"), 2);      // C taken out
  text = WithLine(text, 6, u"Y");        // the last line changed
  EXPECT_EQ(StringOf(*file.Store(text)), "\xCE\xC4\r\nkeep\x81\nA\r\nB\r\nnew\r\nkeep\xFF\r\nY\r\n");
}

// What the file's encoding cannot hold is not written at all; the whole
// text can then go to UTF-8 instead, its byte order mark kept.
TEST(SourceFile, CharactersTheEncodingCannotHoldAreNeverReplaced) {
  const SourceFile gbk(BytesOf("// \xD6\xD0\r\nint a;\r\n"));
  const std::u16string text = WithLine(gbk.Text(), 1, u"int a; // 😀");
  EXPECT_EQ(gbk.Store(text), std::nullopt);
  EXPECT_EQ(StringOf(gbk.StoreAsUtf8(text).bytes), "// 中\r\nint a; // 😀\r\n");
  const SourceFile bom(BytesOf("\xEF\xBB\xBFint a;\n"));
  EXPECT_EQ(StringOf(bom.StoreAsUtf8(u"int b;\n").bytes), "\xEF\xBB\xBFint b;\n");
  // A UTF-8 file holds every character.
  const SourceFile utf8(BytesOf("// 中\n"));
  EXPECT_EQ(StringOf(*utf8.Store(u"// 中\n// 😀\n")), "// 中\n// 😀\n");
}

TEST(SourceFile, NewFileIsGbkWithCrLf) {
  const SourceFile file;
  EXPECT_EQ(file.Encoding(), SourceEncoding::Gbk);
  EXPECT_EQ(StringOf(*file.Store(u"int main(void){\n// 中\n}")), "int main(void){\r\n// \xD6\xD0\r\n}");
  // A file with "\n" line ends only gets "\n" in new lines too.
  const SourceFile lf(BytesOf("a\nb\n"));
  EXPECT_EQ(StringOf(*lf.Store(u"a\nb\nc\n")), "a\nb\nc\n");
}

// The editor may show a character otherwise than it was read (a lone "\r"
// as a line end): shown one for one, it keeps its bytes.
TEST(SourceFile, ShownTextKeepsTheBytesItCameFrom) {
  SourceFile file(BytesOf("a\rb\r\nc\r\n"));
  std::u16string shown = file.Text();
  shown[1] = u'\n';
  file.TakeShownText(shown);
  EXPECT_EQ(StringOf(*file.Store(shown)), "a\rb\r\nc\r\n");
  EXPECT_EQ(StringOf(*file.Store(WithLine(shown, 2, u"d"))), "a\rb\r\nd\r\n");
}

// In a GBK file each line is read in its own encoding: UTF-8 where it is
// well-formed UTF-8 made of the three-byte characters Chinese text has, or
// where GBK cannot read it; GBK otherwise, also where GBK text happens to
// be well-formed UTF-8 too.
TEST(SourceFile, EachLineOfAGbkFileReadsInItsOwnEncoding) {
  struct Case {
    const char* name;
    std::string line;
    std::u16string text;
  };
  const Case cases[] = {
      {"UTF-8 Chinese", "// 子程序", u"// 子程序"},
      {"GBK Chinese", "// \xD7\xD3\xB3\xCC\xD0\xF2", u"// 子程序"},
      {"GBK that is two-byte UTF-8 too", "// \xC4\xA3", u"// 模"},
      {"UTF-8 mixing two- and three-byte characters", "// \xC2\xB0 中", u"// ° 中"},
      {"ASCII", "int a;", u"int a;"},
  };
  for (const Case& c : cases) {
    // After a GBK line, so that the file as a whole is not UTF-8.
    const SourceFile file(BytesOf("// \xD6\xD0\r\n" + c.line + "\n"));
    EXPECT_EQ(file.Encoding(), SourceEncoding::Gbk) << c.name;
    EXPECT_EQ(file.Text(), u"// 中\n" + c.text + u"\n") << c.name;
  }
}

// A file of lines in GBK and in UTF-8, with "\r\n" and "\n" ends and bytes
// no encoding reads.
const std::string kMixedFile =
    "// \xD6\xD0\xCE\xC4\r\n"  // GBK
    "// 注释\n"                 // UTF-8
    "int a; // \xCA\xFD\n"     // GBK
    "x\xFF\r\n"                // a byte that is no character
    "int b;\r\n";

// An edit goes into its line in that line's encoding; new lines take the
// file's.
TEST(SourceFile, EditsAreWrittenInTheirLinesEncoding) {
  const SourceFile file(BytesOf(kMixedFile));
  std::u16string text = WithLine(file.Text(), 1, u"// 注释改");
  text = WithLine(text, 2, u"int a; // 数改");
  text = WithLine(text, 4, u"int b;\n// 新");
  EXPECT_EQ(StringOf(*file.Store(text)),
            "// \xD6\xD0\xCE\xC4\r\n// 注释改\nint a; // \xCA\xFD\xB8\xC4\nx\xFF\r\nint b;\r\n// \xD0\xC2\r\n");
  // A character GBK cannot hold is fine in a UTF-8 line.
  EXPECT_EQ(StringOf(*file.Store(WithLine(file.Text(), 1, u"// 😀"))),
            "// \xD6\xD0\xCE\xC4\r\n// 😀\nint a; // \xCA\xFD\n"
            "x\xFF\r\nint b;\r\n");
}

// Save as UTF-8 after a character GBK cannot hold came in: every line the
// edit left alone keeps its text and its line end; bytes that are no
// character are named, with the line they are on, and become U+FFFD.
TEST(SourceFile, SavedAsUtf8EveryUntouchedLineKeepsTextAndLineEnd) {
  const SourceFile file(BytesOf(kMixedFile));
  const std::u16string text = WithLine(file.Text(), 0, u"😀\n// 中文");  // a line put in before
  ASSERT_EQ(file.Store(text), std::nullopt);
  const Utf8Conversion converted = file.StoreAsUtf8(text);
  const std::string saved = StringOf(converted.bytes);
  EXPECT_EQ(saved, "😀\r\n// 中文\r\n// 注释\nint a; // 数\nx\xEF\xBF\xBD\r\nint b;\r\n");
  // Read again, line by line: the same text and line ends, the unreadable
  // byte aside.
  const SourceFile reread(converted.bytes);
  EXPECT_EQ(reread.Encoding(), SourceEncoding::Utf8);
  EXPECT_EQ(reread.Text(), text);
  ASSERT_EQ(converted.unreadable.size(), 1u);
  EXPECT_EQ(converted.unreadable[0].line, 5u);
  EXPECT_EQ(converted.unreadable[0].bytes, "\xFF");
  // Lines the edits took out are not named.
  std::u16string without = text;
  without.erase(without.find(u"x\xFFFD\n"), 3);
  EXPECT_TRUE(file.StoreAsUtf8(without).unreadable.empty());
}

// Unreadable bytes are told line by line, in the order they stand.
TEST(SourceFile, UnreadableBytesAreToldByLine) {
  const SourceFile file(BytesOf("a\x81\xFF\r\nb\r\n\xFF" "c\xFE\r\n"));
  const Utf8Conversion converted = file.StoreAsUtf8(file.Text() + u"😀");
  ASSERT_EQ(converted.unreadable.size(), 2u);
  EXPECT_EQ(converted.unreadable[0].line, 1u);
  EXPECT_EQ(converted.unreadable[0].bytes, "\x81\xFF");
  EXPECT_EQ(converted.unreadable[1].line, 3u);
  EXPECT_EQ(converted.unreadable[1].bytes, "\xFF\xFE");
}

}  // namespace
