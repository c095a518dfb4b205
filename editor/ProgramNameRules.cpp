/*
 * Checks names typed into the naming dialogs and returns the NameRefusal to show, or nullopt to
 * accept. Each function runs its checks in a fixed order, and the first failing check decides the
 * message. For example, an empty new sub-program name passes the length check at 0 bytes and is
 * then refused as empty. Lengths are counted with GbkByteLength, not in characters, and
 * TemplateNameRefusal also relies on IsSafeFileTitle.
 */
#include "editor/ProgramNameRules.h"

#include <algorithm>

#include "program/Gbk.h"

namespace {

constexpr std::string_view kHintCaption = "提示";

// Exact byte comparison against every program in the list, so case and blanks count.
bool NameTaken(std::string_view name, const ProgramList& programs) {
  return std::any_of(programs.begin(), programs.end(), [name](const auto& program) { return ProgramName(*program) == name; });
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Hints carry the hint caption and no information icon.
NameRefusal Hint(std::string_view text) { return {std::string(text), std::string(kHintCaption), false}; }

}  // namespace

std::optional<NameRefusal> NewSubProgramRefusal(std::string_view name, const ProgramList& programs, bool importMode,
                                                bool imported) {
  // Length comes first: an over-long name that also exists gets only the length message, under the
  // application's title.
  if (GbkByteLength(name) > kMaxSubProgramNameBytes) {
    return NameRefusal{"请输入不超过 " + std::to_string(kMaxSubProgramNameBytes) + " 个字符。", {}, false};
  }
  if (name.empty()) return Hint("子程序名不能为空!");
  if (Contains(name, kMainProgramMarker)) return Hint("非法命名!");
  if (NameTaken(name, programs)) return Hint("该名字已经存在!");
  // Reached only when every name check has passed.
  if (importMode && !imported) return Hint("未选择子程序!");
  return std::nullopt;
}

std::optional<NameRefusal> RenameRefusal(std::string_view name, std::string_view oldName, const ProgramList& programs) {
  if (name.empty()) return NameRefusal{"子程序名不能为空。", {}, false};
  if (Contains(name, kMainProgramMarker)) return NameRefusal{"非法命名。", {}, false};
  // Keeping the old name is accepted even though that name is in the list.
  if (name != oldName && NameTaken(name, programs)) return NameRefusal{"该名字已经存在。", {}, false};
  return std::nullopt;
}

std::string TrimBlanks(std::string_view text) {
  // Only these four ASCII blanks are trimmed; other whitespace stays.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::optional<NameRefusal> TemplateNameRefusal(std::string_view name, bool limitLength) {
  // Empty and too-long refusals show the information icon; an illegal name does not.
  if (name.empty()) return NameRefusal{"名称不能为空", {}, true};
  if (limitLength && GbkByteLength(name) > kMaxTemplateNameBytes) return NameRefusal{"模板名称太长。", {}, true};
  if (Contains(name, kMainProgramMarker) || !IsSafeFileTitle(name)) return NameRefusal{"非法命名", {}, false};
  return std::nullopt;
}

bool IsSafeFileTitle(std::string_view name) {
  // Any "..", even inside, as in "a..b", is refused.
  if (name.empty() || name.front() == '.' || Contains(name, "..")) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Taken as unsigned so that bytes from 0x80 up, as in multibyte text, are not read as negative
    // and refused as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
  });
}
