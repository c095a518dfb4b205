#pragma once

#include <QPlainTextEdit>

#include "platform/Document.h"
#include "platform/View.h"
#include "program/ProgramDocumentHost.h"
#include "program/VendrelDoc.h"

class ProgramTextView;

// The document of the program template: the one program document that
// exists from start-up to exit. It holds the flow-chart project
// (CVendrelDoc) and is its window side: the program-text pane, the message
// boxes and the modified flag.
class ProgramDocument : public Document, private ProgramDocumentHost {
  Q_OBJECT

 public:
  ProgramDocument();

  CVendrelDoc& Program() { return program_; }

  bool OnNewDocument() override;
  bool OnOpenDocument(const QString& path) override;
  bool OnSaveDocument(const QString& path) override;
  void DeleteContents() override { program_.DeleteContents(); }
  // A save under a new path puts it first in the recent program list.
  bool DoSave(const QString& path, bool replace = true) override;

 private:
  ProgramTextView* TextView() const;
  // Save and Save As: after a first save or a save under a new path the
  // recent list file is written and the program frame's menu rebuilt.
  void SaveAndKeepRecentList(bool askForName);

  void SetProgramPaneText(const std::string& text, int markStart, int markEnd) override;
  std::string ProgramPaneText() const override;
  void ClearProgramDrawer() override {}
  void AddProgramDrawerItem(const std::string&, const ProgramDrawerImages&) override {}
  void RemoveProgramItem(int) override {}
  void RefreshChart() override { UpdateAllViews(); }
  InsertMode CurrentInsertMode() const override { return INSERT_AFTER; }
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  void SetModifiedFlag(bool modified) override { Document::SetModifiedFlag(modified); }
  void StopSimulationRun() override {}

  CVendrelDoc program_;
};

// The field template's document until its editor exists: a readable file
// opens (its content is not kept), and nothing can be saved.
class PlainFileDocument : public Document {
  Q_OBJECT

 protected:
  bool Load(const Bytes&) override { return true; }
};

// A view that shows nothing, for documents whose own view comes later.
class EmptyView : public View {
  Q_OBJECT

 public:
  explicit EmptyView(Document* document, QWidget* parent = nullptr);
};

// The program frame's right column: the generated program text, read-only.
class ProgramTextView : public View {
  Q_OBJECT

 public:
  explicit ProgramTextView(Document* document, QWidget* parent = nullptr);
  void SetText(const QString& text, int markStart = -1, int markEnd = -1);
  QString Text() const { return text_->toPlainText(); }

 private:
  QPlainTextEdit* text_;
};
