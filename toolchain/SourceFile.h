#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/Archive.h"
#include "program/FileKind.h"

// A C source the code editor opens: any bytes are text, but no source for
// a controller with at most 64 KB of program memory comes near 16 MiB (the
// C text of the largest chart the benchmarks generate is a few
// megabytes); a larger file is refused before the editor takes the memory
// of its text several times over.
inline constexpr FileKind kSourceFileKind{std::uint64_t{16} << 20};

// How a C source file's bytes stand for its text.
enum class SourceEncoding {
  Gbk,      // the system's own, and every file that is not UTF-8
  Utf8,     // valid UTF-8 that is not plain ASCII
  Utf8Bom,  // UTF-8 after the three bytes EF BB BF
};

// Bytes of one line that form no character, so that no other encoding can
// carry them.
struct UnreadableBytes {
  std::size_t line;  // from 1, in the text being saved
  std::string bytes;
};

// A whole text written as UTF-8; its unreadable bytes became U+FFFD.
struct Utf8Conversion {
  Bytes bytes;
  std::vector<UnreadableBytes> unreadable;
};

// A C source file as the code editor opens and saves it. Opening decodes
// the bytes and remembers where each character came from; saving writes
// the editor's text back in the file's encoding, and every stretch of text
// the edits left alone keeps exactly the bytes the file had there: line
// ends, bytes no encoding reads, a byte order mark and characters that
// would come back from a round trip in another form. A GBK file may hold
// lines written in UTF-8: each line is read, and its edits written, in its
// own encoding. Texts are UTF-16 (the editor's), with "\n" line ends.
class SourceFile {
 public:
  // A file not yet saved: GBK with "\r\n" line ends.
  SourceFile() = default;
  // A file's bytes: UTF-8 with its byte order mark, valid UTF-8 that is not
  // plain ASCII, else GBK, in which each line that reads as UTF-8 (below)
  // is UTF-8. Each "\r\n" reads as one "\n"; bytes that form no character
  // read as U+FFFD, one each.
  explicit SourceFile(std::span<const std::uint8_t> bytes);

  SourceEncoding Encoding() const { return encoding_; }
  const std::u16string& Text() const { return text_; }
  // The text as the editor shows it after taking Text(): characters the
  // editor changed one for one (a lone "\r" made a line end) keep the
  // bytes they came from. Ignored when the lengths differ.
  void TakeShownText(const std::u16string& shown);

  // The bytes of `text`, each edit in the encoding of the line it is in
  // (new lines in the file's); nothing when a character the edits brought
  // in cannot be held by it (GBK has no emoji, say). New line ends are
  // "\r\n" when the file has any, or no line end at all.
  std::optional<Bytes> Store(const std::u16string& text) const;
  // The whole of `text` as UTF-8 (the file's byte order mark kept), for a
  // file that is to change its encoding: every line the edits left alone
  // keeps its text and its line end.
  Utf8Conversion StoreAsUtf8(const std::u16string& text) const;

 private:
  struct LineSource {
    std::size_t start;  // its first unit in text_
    bool utf8;
  };

  // Where each UTF-16 unit of text_ starts in bytes_ (the second unit of a
  // pair where the pair does), and one past the end.
  std::size_t Offset(std::size_t unit) const { return offsets_[unit]; }
  std::string_view BytesOf(std::size_t from, std::size_t to) const;
  // Whether the file's line holding a position of text_ is UTF-8; at the
  // start of a line after the last, the file's own encoding.
  bool Utf8At(std::size_t unit) const;
  bool Utf8File() const { return encoding_ != SourceEncoding::Gbk; }
  // `text` with its "\n" made the file's line end.
  std::u16string WithLineEnds(std::u16string_view text) const;
  // `text` in UTF-8 or GBK, its "\n" made the file's line end; nothing
  // when GBK cannot hold it.
  std::optional<std::string> Encode(std::u16string_view text, bool utf8) const;
  // The text written over the file: kept stretches as they were, or all of
  // it turned into UTF-8 (then `unreadable` collects what could not be).
  std::optional<std::string> Write(const std::u16string& text, bool toUtf8,
                                   std::vector<UnreadableBytes>* unreadable) const;

  SourceEncoding encoding_ = SourceEncoding::Gbk;
  Bytes bytes_;
  std::u16string text_;
  std::vector<std::size_t> offsets_{0};
  std::vector<LineSource> lines_;
  bool crlf_ = true;
};
