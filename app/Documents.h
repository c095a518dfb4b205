#pragma once

#include <functional>

#include "platform/Document.h"
#include "platform/View.h"
#include "document/ProgramDocumentHost.h"
#include "document/VendrelDoc.h"
#include "program/ProgramFile.h"

class CPrgView;
class CVendrelView;

// The document of the program template: the one program document that
// exists from start-up to exit. It holds the flow-chart project
// (CVendrelDoc) and is its window side: the programming view with its
// palette and charts, the program-text pane, the message boxes and the
// modified flag.
class ProgramDocument : public Document, private ProgramDocumentHost {
  Q_OBJECT

 public:
  ProgramDocument();

  CVendrelDoc& Program() { return program_; }
  // What stops a running simulation before the programs change.
  void SetRunStopper(std::function<void()> stop) { stopRun_ = std::move(stop); }

  bool OnNewDocument() override;
  // One message for a failure: a file that cannot be read leaves the
  // document as it was; one that is no program file leaves a new, untitled
  // program.
  bool OnOpenDocument(const QString& path) override;
  bool OnSaveDocument(const QString& path) override;
  FileKind ContentKind() const override { return kProgramFileKind; }
  void DeleteContents() override { program_.DeleteContents(); }
  // A save under a new path, whichever command asked for it, puts it first
  // in the recent program list and writes the list.
  bool DoSave(const QString& path, bool replace = true) override;

 private:
  CVendrelView* ChartView() const;
  CPrgView* TextView() const;
  // Writes the recent program list file ("保存失败" when it cannot be
  // written) and rebuilds the program frame's menu.
  void SaveRecentProgramList();

  void SetProgramPaneText(std::string text, int markStart, int markEnd) override;
  std::string ProgramPaneText() const override;
  void ClearProgramDrawer() override;
  void AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) override;
  void RemoveProgramItem(int index) override;
  void RefreshChart() override;
  InsertMode CurrentInsertMode() const override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  void SetModifiedFlag(bool modified) override { Document::SetModifiedFlag(modified); }
  void StopSimulationRun() override {
    if (stopRun_) stopRun_();
  }

  std::function<void()> stopRun_;
  CVendrelDoc program_;
};
