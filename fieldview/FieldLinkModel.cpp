/*
 * Holds the link path while the dialog is open. Accept stores that path in the program document.
 * When the link moves elsewhere, it first closes any open field document, after offering to save
 * its changes.
 */
#include "fieldview/FieldLinkModel.h"

#include <algorithm>

#include "document/VendrelDoc.h"

namespace {

// Stored paths may use either separator; letter case counts, as it does
// for the file system.
bool SamePath(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto slash = [](char c) { return c == '\\' ? '/' : c; };
    return slash(x) == slash(y);
  });
}

}  // namespace

FieldLinkModel::FieldLinkModel(CVendrelDoc& doc, FieldLinkDocuments& fields)
    : path(doc.m_strFieldPath), doc_(doc), fields_(fields) {}

// The chosen file is kept relative to the program file, as the program file stores it.
void FieldLinkModel::Choose(std::string_view file) { path = doc_.MakePathRelative(file); }

std::string FieldLinkModel::SaveQuestion(std::string_view pathName) {
  return "原来关联的场地文件已经发生了修改。\r\n\r\n是否将修改保存到  " + std::string(pathName) + " ?";
}

bool FieldLinkModel::Accept(const std::function<SaveAnswer(const std::string& question)>& ask) {
  // When the paths are equal apart from their separators, the open field is left as it is.
  if (!SamePath(path, doc_.m_strFieldPath) && fields_.IsOpen()) {
    if (fields_.IsModified()) {
      switch (ask(SaveQuestion(fields_.PathName()))) {
        case SaveAnswer::Cancel:
          return false;
        case SaveAnswer::Yes:
          if (!fields_.Save()) return false;
          break;
        case SaveAnswer::No:
          break;
      }
    }
    fields_.CloseAll();
  }
  // The paths are compared exactly here, so a path that differs only in its separators counts as
  // changed.
  linkChanged_ = path != doc_.m_strFieldPath;
  doc_.m_strFieldPath = path;
  return true;
}
