/*
 * Implements the program view's host by forwarding each request to the application object. Field
 * activation and opening go through OnSimulate and the field template, the link dialog gets a view
 * of the field template's documents, and code text goes to the source template's editor.
 */
#include "app/ProgramViewHost.h"

#include "app/VendrelApp.h"
#include "toolchain/EditDoc.h"
#include "fieldview/FieldLinkModel.h"
#include "fieldview/RunDialogs.h"
#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageService.h"

namespace {

// The field template's documents as the link dialog sees them.
class OpenFieldDocuments : public FieldLinkDocuments {
 public:
  // Only a reference is held, so an instance must not outlive the template; RunLinkFieldDialog
  // keeps it on the stack for the length of the dialog.
  explicit OpenFieldDocuments(DocTemplate& fields) : fields_(fields) {}

  // Only the template's first document counts. Each query checks IsOpen first, so with no field
  // open they give false or an empty path instead of touching a null document.
  bool IsOpen() const override { return fields_.FirstDocument() != nullptr; }
  bool IsModified() const override { return IsOpen() && fields_.FirstDocument()->IsModified(); }
  std::string PathName() const override {
    return IsOpen() ? fields_.FirstDocument()->GetPathName().toStdString() : std::string();
  }
  bool Save() override { return IsOpen() && fields_.FirstDocument()->DoFileSave(); }
  void CloseAll() override { fields_.CloseAllDocuments(); }

 private:
  DocTemplate& fields_;
};

}  // namespace

bool ProgramViewHost::ActivateOpenField() {
  // With no field open nothing happens and the caller learns this from false. Otherwise OnSimulate
  // takes its first branch and never opens a new field.
  if (app_.FieldDocument() == nullptr) return false;
  // The same as the application's own simulate command: the field comes
  // forward with its LED and LCD panes cleared.
  app_.OnSimulate();
  return true;
}

bool ProgramViewHost::OpenFieldFile(const std::string& path) {
  return app_.FieldTemplate()->OpenDocumentFile(QString::fromStdString(path)) != nullptr;
}

// An empty path asks the template for a new, untitled field.
bool ProgramViewHost::OpenNewField() { return app_.FieldTemplate()->OpenDocumentFile(QString()) != nullptr; }

bool ProgramViewHost::RunLinkFieldDialog(CVendrelDoc& program) {
  OpenFieldDocuments fields(*app_.FieldTemplate());
  return RunLinkMapDialog(DialogOwner(), program, fields);
}

void ProgramViewHost::OpenCodeEditor(const std::string& text) {
  ::OpenCodeEditor(*app_.SourceTemplate(), QString::fromStdString(text));
}
