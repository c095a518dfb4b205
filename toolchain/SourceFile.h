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

// A C source file as the code editor opens and saves it. Opening decodes
// the bytes and remembers where each character came from; saving writes
// the editor's text back in the file's encoding, and every stretch of text
// the edits left alone keeps exactly the bytes the file had there: line
// ends, bytes no encoding reads, a byte order mark and characters that
// would come back from a round trip in another form. Texts are UTF-16
// (the editor's), with "\n" line ends.
class SourceFile {
 public:
  // A file not yet saved: GBK with "\r\n" line ends.
  SourceFile() = default;
  // A file's bytes: UTF-8 with its byte order mark, valid UTF-8 that is not
  // plain ASCII, else GBK. Each "\r\n" reads as one "\n"; bytes that form
  // no character read as U+FFFD, one each.
  explicit SourceFile(std::span<const std::uint8_t> bytes);

  SourceEncoding Encoding() const { return encoding_; }
  const std::u16string& Text() const { return text_; }
  // The text as the editor shows it after taking Text(): characters the
  // editor changed one for one (a lone "\r" made a line end) keep the
  // bytes they came from. Ignored when the lengths differ.
  void TakeShownText(const std::u16string& shown);

  // The bytes of `text` in the file's encoding; nothing when a character
  // the edits brought in cannot be held by it (GBK has no emoji, say).
  // New line ends are "\r\n" when the file has any, or no line end at all.
  std::optional<Bytes> Store(const std::u16string& text) const;
  // The whole of `text` as UTF-8 (the file's byte order mark kept), for a
  // file that is to change its encoding.
  Bytes StoreAsUtf8(const std::u16string& text) const;

 private:
  // Where each UTF-16 unit of text_ starts in bytes_ (the second unit of a
  // pair where the pair does), and one past the end.
  std::size_t Offset(std::size_t unit) const { return offsets_[unit]; }
  // `text` with its "\n" made the file's line end.
  std::u16string WithLineEnds(std::u16string_view text) const;
  // `text` in the file's encoding, its "\n" made the file's line end.
  std::optional<std::string> Encode(std::u16string_view text) const;

  SourceEncoding encoding_ = SourceEncoding::Gbk;
  Bytes bytes_;
  std::u16string text_;
  std::vector<std::size_t> offsets_{0};
  bool crlf_ = true;
};
