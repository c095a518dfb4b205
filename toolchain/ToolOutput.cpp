#include "toolchain/ToolOutput.h"

#include "program/Gbk.h"

namespace {

// How much of an unfinished line can go out now: its plain ASCII start,
// short of a "\r" that may be the first half of a line end.
std::size_t AsciiStart(std::string_view line) {
  std::size_t length = 0;
  while (length < line.size() && static_cast<unsigned char>(line[length]) < 0x80) ++length;
  if (length > 0 && line[length - 1] == '\r') --length;
  return length;
}

// Finished lines, each ending in "\n" (the last one may not), as text.
std::string LinesText(std::string_view lines) {
  std::string text;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::size_t length = end == std::string_view::npos ? lines.size() : end + 1;
    text += ToolLineText(lines.substr(0, length));
    lines.remove_prefix(length);
  }
  return UniformLineEnds(text);
}

}  // namespace

std::string UniformLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') out += '\r';
    out += text[i];
  }
  return out;
}

std::string ToolLineText(std::string_view line) {
  return IsValidUtf8(line) ? std::string(line) : GbkToUtf8(line);
}

std::string ToolOutput::Append(std::string_view chunk) {
  pending_.append(chunk);
  const std::size_t lastEnd = pending_.rfind('\n');
  const std::size_t finished = lastEnd == std::string::npos ? 0 : lastEnd + 1;
  const std::size_t ready = finished + AsciiStart(std::string_view(pending_).substr(finished));
  std::string text = LinesText(std::string_view(pending_).substr(0, ready));
  pending_.erase(0, ready);
  return text;
}

std::string ToolOutput::Finish() {
  std::string rest = LinesText(pending_);
  pending_.clear();
  return rest;
}
