#include "app/ProgramViewHost.h"

#include "app/VendrelApp.h"
#include "build/EditDoc.h"
#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"

bool ProgramViewHost::ActivateOpenField() {
  Document* field = app_.FieldTemplate()->FirstDocument();
  if (field == nullptr) return false;
  if (View* view = field->FirstView()) view->GetParentFrame()->ActivateFrame();
  return true;
}

bool ProgramViewHost::OpenFieldFile(const std::string& path) {
  return app_.FieldTemplate()->OpenDocumentFile(QString::fromStdString(path)) != nullptr;
}

bool ProgramViewHost::OpenNewField() { return app_.FieldTemplate()->OpenDocumentFile(QString()) != nullptr; }

// The link dialog comes with the field view.
bool ProgramViewHost::RunLinkFieldDialog() { return false; }

void ProgramViewHost::OpenCodeEditor(const std::string& text) {
  ::OpenCodeEditor(*app_.SourceTemplate(), QString::fromStdString(text));
}
