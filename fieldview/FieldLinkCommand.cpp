/*
 * Toggles the link from the program document to the open field file. A field that is already
 * linked is offered for unlinking; otherwise linking is offered, and an untitled field is saved
 * first. Every stored change marks the program document modified.
 */
#include "fieldview/FieldLinkCommand.h"

#include <algorithm>

#include "document/VendrelDoc.h"

namespace {

// Stored links may use either separator.
bool SameLink(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto slash = [](char c) { return c == '\\' ? '/' : c; };
    return slash(x) == slash(y);
  });
}

}  // namespace

void LinkFieldToProgram(CVendrelDoc& program, FieldLinkCommandSite& site) {
  const std::string relative = program.MakePathRelative(site.FieldPath());
  // An untitled field gives an empty relative path, so the unlink offer is skipped for it.
  if (!relative.empty() && SameLink(relative, program.m_strFieldPath)) {
    if (site.AskYesNo("当前场地文件已经关联到当前程序图文件。\r\n\r\n是否取消关联？", true)) {
      program.m_strFieldPath.clear();
      site.MarkProgramModified();
    }
    return;
  }
  if (!site.AskYesNo("是否将场地文件关联到当前的程序图文件？", false)) return;
  if (site.FieldPath().empty()) {
    if (!site.AskYesNo("新的场地文件需要保存之后才能关联，是否保存当前场地文件？", false)) return;
    site.SaveField();
    if (site.FieldPath().empty()) return;
  }
  program.m_strFieldPath = program.MakePathRelative(site.FieldPath());
  site.MarkProgramModified();
}
