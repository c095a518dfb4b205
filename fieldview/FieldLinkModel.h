#pragma once

#include <functional>
#include <string>
#include <string_view>

class CVendrelDoc;

// The open field document as the field-link dialog sees it. The
// application implements it over the field document template.
class FieldLinkDocuments {
 public:
  virtual ~FieldLinkDocuments() = default;
  // A field document is open.
  virtual bool IsOpen() const = 0;
  virtual bool IsModified() const = 0;
  virtual std::string PathName() const = 0;
  // Saves it under its own name; false when the save failed.
  virtual bool Save() = 0;
  // Closes every field document.
  virtual void CloseAll() = 0;
};

// 关联场地地图: sets or clears the field file linked to a program
// document. The path is kept as the program file stores it, relative to
// the program file's folder when it lies inside it.
class FieldLinkModel {
 public:
  enum class SaveAnswer { Yes, No, Cancel };

  FieldLinkModel(CVendrelDoc& doc, FieldLinkDocuments& fields);

  // The path edit's text; it starts as the document's linked path.
  std::string path;

  // 清除关联 is enabled while there is a path.
  bool ClearEnabled() const { return !path.empty(); }
  void Clear() { path.clear(); }
  // A file chosen in the open dialog.
  void Choose(std::string_view file);

  // The question asked when the open field document has unsaved changes.
  static std::string SaveQuestion(std::string_view pathName);

  // OK. When the path is another than the linked one and a field document
  // is open, the open field is closed, after offering to save its changes
  // (`ask`: Cancel, or a save that fails, keeps the dialog open). The path
  // becomes the document's linked path as entered. True when the dialog
  // ends.
  bool Accept(const std::function<SaveAnswer(const std::string& question)>& ask);
  // Whether the OK that ended the dialog changed the stored link; the
  // program document then has changes to save.
  bool linkChanged() const { return linkChanged_; }

 private:
  CVendrelDoc& doc_;
  FieldLinkDocuments& fields_;
  bool linkChanged_ = false;
};
