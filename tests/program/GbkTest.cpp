/*
 * Checks the GBK conversion helpers against fixed UTF-8/GBK pairs in both directions, along with
 * the byte length a UTF-8 text would take in GBK. It also covers the replacement rules for
 * characters and bytes that the other encoding cannot represent, and the UTF-16 and UTF-8 validity
 * helpers. Each table-driven test streams the input after an expectation, so a failing case names
 * itself in the report.
 */
#include <gtest/gtest.h>

#include "program/Gbk.h"

namespace {

// Pairs a UTF-8 text with the GBK bytes it must convert to; both directions are checked, so each
// pair must survive a round trip.
struct GbkCase {
  const char* utf8;
  const char* gbk;
};

TEST(Gbk, ConvertsBothWays) {
  const GbkCase cases[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"主程序", "\xD6\xF7\xB3\xCC\xD0\xF2"},
      {"乗", "\x81\x5C"},  // trail byte is the backslash
      {"€", "\x80"},
      {"(时间变量>5)", "(\xCA\xB1\xBC\xE4\xB1\xE4\xC1\xBF>5)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    // The predicted GBK length must match the size of the actual converted bytes for every pair.
    EXPECT_EQ(GbkByteLength(c.utf8), std::string(c.gbk).size()) << c.utf8;
  }
}

TEST(Gbk, CharactersGbkCannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
  EXPECT_EQ(Utf8ToGbk("ᚠ主"), "?\xD6\xF7");
  // Each unrepresentable character counts as the single '?' byte it becomes, so two emoji give 2
  // bytes rather than their 8 UTF-8 bytes.
  EXPECT_EQ(GbkByteLength("😀😀"), 2u);
  // Malformed UTF-8 is replaced byte by byte as well.
  EXPECT_EQ(Utf8ToGbk("x\xC3y"), "x?y");
}

TEST(Gbk, BytesThatAreNoGbkCharacterReadAsReplacement) {
  // Invalid GBK bytes, and a lead byte with no trail byte, become the three-byte UTF-8 encoding of
  // U+FFFD, and decoding resumes right after the bad byte.
  EXPECT_EQ(GbkToUtf8("\xFF"), "\xEF\xBF\xBD");
  EXPECT_EQ(GbkToUtf8("a\xD6"), "a\xEF\xBF\xBD");  // lead byte cut short
  EXPECT_EQ(GbkToUtf8("\xD6\xF7\xFF\xD6\xF7"), "主\xEF\xBF\xBD主");
}

TEST(Gbk, Utf16Helpers) {
  EXPECT_EQ(Utf16ToUtf8(u"主程序1"), "主程序1");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "😀");
  // A lone high surrogate cannot be encoded, so it becomes U+FFFD too.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(CountUtf16Units(""), 0u);
  EXPECT_EQ(CountUtf16Units("ab\r\n"), 4u);
  EXPECT_EQ(CountUtf16Units("主程序1"), 4u);
  // A character outside the Basic Multilingual Plane counts as two UTF-16 units, a surrogate pair.
  EXPECT_EQ(CountUtf16Units("😀"), 2u);
}

TEST(Gbk, TellsWellFormedUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"ASCII", "int main(void)", true},
      {"two, three and four bytes", "\xC3\x9F\xE4\xB8\xAD\xF0\x9F\x98\x80", true},
      {"highest", "\xF4\x8F\xBF\xBF", true},
      {"GBK 中", "\xD6\xD0", false},
      {"lone continuation", "\x80", false},
      {"overlong two", "\xC0\xAF", false},
      {"overlong three", "\xE0\x80\xAF", false},
      {"overlong four", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut at the end", "\xE4\xB8", false},
      {"continuation missing", "\xE4\x41\xAD", false},
      {"F5 lead", "\xF5\x80\x80\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
}

}  // namespace
