#include "toolchain/ToolOutput.h"

namespace {

// The length of a UTF-8 sequence from its first byte; 0 for a byte that
// cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Where a character that the text's end may have cut begins; the text's
// size when nothing needs to wait.
std::size_t CutStart(std::string_view text) {
  if (!text.empty() && text.back() == '\r') return text.size() - 1;
  const std::size_t lookBack = text.size() < 3 ? text.size() : 3;
  for (std::size_t i = text.size(); i > text.size() - lookBack; --i) {
    const auto byte = static_cast<unsigned char>(text[i - 1]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = SequenceLength(byte);
    return length > text.size() - (i - 1) ? i - 1 : text.size();
  }
  return text.size();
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

std::string ToolOutput::Append(std::string_view chunk) {
  pending_.append(chunk);
  const std::size_t cut = CutStart(pending_);
  std::string whole = UniformLineEnds(std::string_view(pending_).substr(0, cut));
  pending_.erase(0, cut);
  return whole;
}

std::string ToolOutput::Finish() {
  std::string rest = UniformLineEnds(pending_);
  pending_.clear();
  return rest;
}
