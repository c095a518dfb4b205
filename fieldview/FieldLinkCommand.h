#pragma once

#include <string>
#include <string_view>

class CVendrelDoc;

// What the field view's link command asks of the windows around it.
class FieldLinkCommandSite {
 public:
  virtual ~FieldLinkCommandSite() = default;
  // A Yes/No question with the question icon; true for Yes.
  virtual bool AskYesNo(std::string_view text, bool defaultNo) = 0;
  // The field document's path, empty while it is untitled.
  virtual std::string FieldPath() const = 0;
  // Saves the field document, asking for a name when it has none.
  virtual void SaveField() = 0;
  virtual void MarkProgramModified() = 0;
};

// 关联到当前的程序图: links the open field file to the program document, or,
// when it is linked already, offers to remove the link. The link is kept
// relative to the program file's folder where it lies inside it. Paths are
// compared exactly, as the file system names files.
void LinkFieldToProgram(CVendrelDoc& program, FieldLinkCommandSite& site);
