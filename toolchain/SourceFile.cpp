#include "toolchain/SourceFile.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "program/Gbk.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

// Collects the text and, for each UTF-16 unit, the byte it starts at.
class Decoded {
 public:
  void Add(char32_t codePoint, std::size_t at) {
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      Unit(static_cast<char16_t>(0xD800 + (codePoint >> 10)), at);
      Unit(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)), at);
    } else {
      Unit(static_cast<char16_t>(codePoint), at);
    }
  }
  std::u16string text;
  std::vector<std::size_t> offsets;

 private:
  void Unit(char16_t unit, std::size_t at) {
    text.push_back(unit);
    offsets.push_back(at);
  }
};

// The character of a well-formed UTF-8 sequence at the start of `bytes`
// and its length; none when the sequence is not well formed.
std::optional<std::pair<char32_t, std::size_t>> Utf8Character(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length > bytes.size() || !IsValidUtf8(bytes.substr(0, length))) return std::nullopt;
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  return std::pair{codePoint, length};
}

// The character of a GBK sequence at the start of `bytes` and its length;
// none for bytes that form no GBK character.
std::optional<std::pair<char32_t, std::size_t>> GbkCharacter(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return std::pair{char32_t{lead}, std::size_t{1}};
  std::size_t length = 1;
  if (lead >= 0x81 && lead <= 0xFE && bytes.size() >= 2) {
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) length = 2;
  }
  const std::string utf8 = GbkToUtf8(bytes.substr(0, length));
  const auto character = Utf8Character(utf8);
  if (!character || character->second != utf8.size() || character->first == kReplacement) return std::nullopt;
  return std::pair{character->first, length};
}

// True when every byte of a line forms a GBK character.
bool ReadsAsGbk(std::string_view line) {
  while (!line.empty()) {
    const auto character = GbkCharacter(line);
    if (!character) return false;
    line.remove_prefix(character->second);
  }
  return true;
}

// A line of a GBK file was written as UTF-8 when it is well-formed UTF-8
// beyond ASCII, unless GBK reads it as well and it holds two-byte UTF-8
// characters: GBK text forms those by chance, but hardly ever only the
// three-byte ones that Chinese text is made of.
bool ReadsAsUtf8(std::string_view line) {
  if (!IsValidUtf8(line)) return false;
  bool beyondAscii = false;
  bool twoByte = false;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    beyondAscii = beyondAscii || byte >= 0x80;
    twoByte = twoByte || (byte >= 0xC0 && byte < 0xE0);
  }
  return beyondAscii && (!twoByte || !ReadsAsGbk(line));
}

std::string Utf8Of(char32_t codePoint) {
  std::u16string unit;
  if (codePoint >= 0x10000) {
    unit += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    unit += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
  } else {
    unit += static_cast<char16_t>(codePoint);
  }
  return Utf16ToUtf8(unit);
}

std::string_view View(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The lines of a text, each with its "\n" (the last may have none).
std::vector<std::u16string_view> Lines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(u'\n');
    const std::size_t length = end == std::u16string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

// Pairs of equal lines (old, new), in order, that leave the fewest lines
// to tell apart (Myers' difference). Past this many differing lines the
// middle of the texts counts as changed as a whole.
constexpr std::ptrdiff_t kMostDifferingLines = 1000;

class LineMatcher {
 public:
  LineMatcher(const std::vector<std::u16string_view>& a, const std::vector<std::u16string_view>& b) : a_(a), b_(b) {
    for (const auto& line : a_) hashA_.push_back(std::hash<std::u16string_view>{}(line));
    for (const auto& line : b_) hashB_.push_back(std::hash<std::u16string_view>{}(line));
  }

  std::vector<std::pair<std::size_t, std::size_t>> Match() const {
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    std::size_t first = 0;
    while (first < a_.size() && first < b_.size() && Same(first, first)) {
      matches.emplace_back(first, first);
      ++first;
    }
    std::size_t last = 0;
    while (last < a_.size() - first && last < b_.size() - first && Same(a_.size() - 1 - last, b_.size() - 1 - last)) {
      ++last;
    }
    Middle(first, a_.size() - last, first, b_.size() - last, matches);
    for (std::size_t i = last; i > 0; --i) matches.emplace_back(a_.size() - i, b_.size() - i);
    return matches;
  }

 private:
  bool Same(std::size_t i, std::size_t j) const { return hashA_[i] == hashB_[j] && a_[i] == b_[j]; }

  void Middle(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1,
              std::vector<std::pair<std::size_t, std::size_t>>& matches) const {
    const auto n = static_cast<std::ptrdiff_t>(a1 - a0);
    const auto m = static_cast<std::ptrdiff_t>(b1 - b0);
    const auto same = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return Same(a0 + static_cast<std::size_t>(x), b0 + static_cast<std::size_t>(y));
    };
    // trace[d][k + d]: the furthest x on diagonal k after d differences.
    std::vector<std::vector<std::ptrdiff_t>> trace;
    const std::ptrdiff_t most = std::min(n + m, kMostDifferingLines);
    for (std::ptrdiff_t d = 0; d <= most; ++d) {
      std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * d + 1));
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        std::ptrdiff_t x = 0;
        if (d > 0) {
          const std::vector<std::ptrdiff_t>& prev = trace.back();
          const bool down = k == -d || (k != d && prev[static_cast<std::size_t>(k - 1 + d - 1)] <
                                                      prev[static_cast<std::size_t>(k + 1 + d - 1)]);
          x = down ? prev[static_cast<std::size_t>(k + 1 + d - 1)] : prev[static_cast<std::size_t>(k - 1 + d - 1)] + 1;
        }
        std::ptrdiff_t y = x - k;
        while (x < n && y < m && same(x, y)) ++x, ++y;
        v[static_cast<std::size_t>(k + d)] = x;
        if (x >= n && y >= m) {
          trace.push_back(std::move(v));
          Backtrack(trace, n, m, a0, b0, matches);
          return;
        }
      }
      trace.push_back(std::move(v));
    }
    // Too different to be worth telling apart line by line.
  }

  static void Backtrack(const std::vector<std::vector<std::ptrdiff_t>>& trace, std::ptrdiff_t x, std::ptrdiff_t y,
                        std::size_t a0, std::size_t b0, std::vector<std::pair<std::size_t, std::size_t>>& matches) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    const auto keep = [&](std::ptrdiff_t i, std::ptrdiff_t j) {
      found.emplace_back(a0 + static_cast<std::size_t>(i), b0 + static_cast<std::size_t>(j));
    };
    for (auto d = static_cast<std::ptrdiff_t>(trace.size()) - 1; d > 0; --d) {
      const std::vector<std::ptrdiff_t>& prev = trace[static_cast<std::size_t>(d - 1)];
      const std::ptrdiff_t k = x - y;
      const bool down = k == -d || (k != d && prev[static_cast<std::size_t>(k - 1 + d - 1)] <
                                                  prev[static_cast<std::size_t>(k + 1 + d - 1)]);
      const std::ptrdiff_t prevK = down ? k + 1 : k - 1;
      const std::ptrdiff_t prevX = prev[static_cast<std::size_t>(prevK + d - 1)];
      const std::ptrdiff_t startX = down ? prevX : prevX + 1;
      while (x > startX && y > startX - k) keep(--x, --y);
      x = prevX;
      y = prevX - prevK;
    }
    while (x > 0 && y > 0) keep(--x, --y);
    matches.insert(matches.end(), found.rbegin(), found.rend());
  }

  const std::vector<std::u16string_view>& a_;
  const std::vector<std::u16string_view>& b_;
  std::vector<std::size_t> hashA_;
  std::vector<std::size_t> hashB_;
};

std::size_t CommonPrefix(std::u16string_view a, std::u16string_view b) {
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t length = 0;
  while (length < most && a[length] == b[length]) ++length;
  // Never between the two halves of a surrogate pair.
  if (length > 0 && length < a.size() && IsHighSurrogate(a[length - 1])) --length;
  return length;
}

std::size_t CommonSuffix(std::u16string_view a, std::u16string_view b) {
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t length = 0;
  while (length < most && a[a.size() - 1 - length] == b[b.size() - 1 - length]) ++length;
  if (length > 0 && length < a.size() && IsHighSurrogate(a[a.size() - 1 - length])) --length;
  return length;
}

}  // namespace

SourceFile::SourceFile(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {
  std::string_view all = View(bytes);
  std::size_t at = 0;
  if (all.starts_with("\xEF\xBB\xBF")) {
    encoding_ = SourceEncoding::Utf8Bom;
    at = 3;
  } else if (IsValidUtf8(all) && std::any_of(all.begin(), all.end(), [](char c) { return c & 0x80; })) {
    encoding_ = SourceEncoding::Utf8;
  }
  Decoded decoded;
  while (at < all.size()) {
    const std::size_t end = std::min(all.find('\n', at), all.size() - 1) + 1;
    const bool utf8 = Utf8File() || ReadsAsUtf8(all.substr(at, end - at));
    lines_.push_back({decoded.text.size(), utf8});
    while (at < end) {
      if (all.substr(at, end - at).starts_with("\r\n")) {
        decoded.Add(U'\n', at);
        at += 2;
        continue;
      }
      const std::string_view rest = all.substr(at, end - at);
      const auto character = utf8 ? Utf8Character(rest) : GbkCharacter(rest);
      decoded.Add(character ? character->first : kReplacement, at);
      at += character ? character->second : 1;
    }
  }
  decoded.offsets.push_back(all.size());
  text_ = std::move(decoded.text);
  offsets_ = std::move(decoded.offsets);
  crlf_ = all.find("\r\n") != std::string_view::npos || all.find('\n') == std::string_view::npos;
}

void SourceFile::TakeShownText(const std::u16string& shown) {
  if (shown.size() == text_.size()) text_ = shown;
}

std::string_view SourceFile::BytesOf(std::size_t from, std::size_t to) const {
  return View(bytes_).substr(Offset(from), Offset(to) - Offset(from));
}

bool SourceFile::Utf8At(std::size_t unit) const {
  if (lines_.empty() || (unit >= text_.size() && text_.back() == u'\n')) return Utf8File();
  const auto line = std::upper_bound(lines_.begin(), lines_.end(), unit,
                                     [](std::size_t at, const LineSource& l) { return at < l.start; });
  return std::prev(line)->utf8;
}

std::u16string SourceFile::WithLineEnds(std::u16string_view text) const {
  std::u16string lines;
  for (const char16_t unit : text) {
    if (unit == u'\n' && crlf_) lines += u'\r';
    lines += unit;
  }
  return lines;
}

std::optional<std::string> SourceFile::Encode(std::u16string_view text, bool utf8) const {
  const std::string utf8Text = Utf16ToUtf8(WithLineEnds(text));
  if (utf8) return utf8Text;
  return Utf8ToGbkExactly(utf8Text);
}

std::optional<std::string> SourceFile::Write(const std::u16string& text, bool toUtf8,
                                             std::vector<UnreadableBytes>* unreadable) const {
  const std::vector<std::u16string_view> before = Lines(text_);
  const std::vector<std::u16string_view> after = Lines(text);
  // Where each line starts, in units; one past the last line at the end.
  const auto starts = [](const std::vector<std::u16string_view>& lines) {
    std::vector<std::size_t> start{0};
    for (const auto& line : lines) start.push_back(start.back() + line.size());
    return start;
  };
  const std::vector<std::size_t> oldStart = starts(before);
  const std::vector<std::size_t> newStart = starts(after);

  std::string out(View(bytes_).substr(0, Offset(0)));  // a byte order mark
  // Units [from, to) of the file's text, standing at `at` in the new text.
  const auto keep = [&](std::size_t from, std::size_t to, std::size_t at) {
    if (!toUtf8) {
      out += BytesOf(from, to);
      return;
    }
    for (std::size_t unit = from; unit < to; ++unit) {
      const std::string_view bytes = BytesOf(unit, unit + 1);
      if (Utf8At(unit) || (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) || bytes == "\r\n") {
        out += bytes;
        continue;
      }
      if (const auto character = GbkCharacter(bytes); character && character->second == bytes.size()) {
        out += Utf8Of(character->first);
        continue;
      }
      out += "\xEF\xBF\xBD";
      const std::size_t line = static_cast<std::size_t>(
          std::upper_bound(newStart.begin(), newStart.end(), at + unit - from) - newStart.begin());
      if (unreadable->empty() || unreadable->back().line != line) unreadable->push_back({line, {}});
      unreadable->back().bytes += bytes;
    }
  };
  // Lines that differ: what they still share at their start and end keeps
  // its bytes, only the middle is written anew. Each line of the middle
  // that shares its line with text kept from the file (before it, else
  // after it) takes that line's encoding; lines wholly new take the file's.
  const auto replace = [&](std::size_t oldFrom, std::size_t oldTo, std::size_t newFrom, std::size_t newTo) {
    const std::u16string_view was = std::u16string_view(text_).substr(oldFrom, oldTo - oldFrom);
    const std::u16string_view is = std::u16string_view(text).substr(newFrom, newTo - newFrom);
    const std::size_t prefix = CommonPrefix(was, is);
    const std::size_t suffix = CommonSuffix(was.substr(prefix), is.substr(prefix));
    const std::size_t start = oldFrom + prefix;  // where the middle goes in the file's text
    const std::size_t end = oldTo - suffix;      // where the file's text goes on
    keep(oldFrom, start, newFrom);
    const std::u16string_view middle = is.substr(prefix, is.size() - prefix - suffix);
    const bool keptBefore = start > 0 && text_[start - 1] != u'\n';
    const bool keptAfter = end < text_.size();
    for (std::size_t from = 0; from < middle.size();) {
      const std::size_t to = std::min(middle.find(u'\n', from), middle.size() - 1) + 1;
      const bool ended = middle[to - 1] == u'\n';
      const bool utf8 = toUtf8 ? true
                        : from == 0 && keptBefore ? Utf8At(start - 1)
                        : !ended && keptAfter     ? Utf8At(end)
                                                  : Utf8File();
      const std::optional<std::string> encoded = Encode(middle.substr(from, to - from), utf8);
      if (!encoded) return false;
      out += *encoded;
      from = to;
    }
    keep(end, oldTo, newTo - suffix);
    return true;
  };

  std::vector<std::pair<std::size_t, std::size_t>> matches = LineMatcher(before, after).Match();
  matches.emplace_back(before.size(), after.size());
  std::size_t oldLine = 0;
  std::size_t newLine = 0;
  for (const auto& [oldMatch, newMatch] : matches) {
    // As many lines on both sides: each line edited on its own, so that
    // the line ends between them stay as they were.
    const bool lineForLine = oldMatch - oldLine == newMatch - newLine;
    for (std::size_t i = 0; i < (lineForLine ? oldMatch - oldLine : 1); ++i) {
      const std::size_t oldTo = lineForLine ? oldLine + i + 1 : oldMatch;
      const std::size_t newTo = lineForLine ? newLine + i + 1 : newMatch;
      if (!replace(oldStart[oldLine + i], oldStart[oldTo], newStart[newLine + i], newStart[newTo])) return std::nullopt;
    }
    if (oldMatch < before.size()) keep(oldStart[oldMatch], oldStart[oldMatch + 1], newStart[newMatch]);
    oldLine = oldMatch + 1;
    newLine = newMatch + 1;
  }
  return out;
}

std::optional<Bytes> SourceFile::Store(const std::u16string& text) const {
  const std::optional<std::string> out = Write(text, false, nullptr);
  if (!out) return std::nullopt;
  return Bytes(out->begin(), out->end());
}

Utf8Conversion SourceFile::StoreAsUtf8(const std::u16string& text) const {
  Utf8Conversion conversion;
  const std::string out = Write(text, true, &conversion.unreadable).value_or(std::string());
  conversion.bytes.assign(out.begin(), out.end());
  return conversion;
}
