#include "app/ProgramViewHost.h"

#include "app/VendrelApp.h"
#include "build/EditDoc.h"
#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"

bool ProgramViewHost::ActivateOpenField() {
  if (app_.FieldDocument() == nullptr) return false;
  // The same as the application's own simulate command: the field comes
  // forward with its LED and LCD panes cleared.
  app_.OnSimulate();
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
