// The field window's file commands: new, open, save, save as, the recent
// fields and the link to the program document.
#include <QFileInfo>

#include "resources/CommandIds.h"
#include "fieldview/FieldSites.h"
#include "fieldview/FieldWindowCommands.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "program/DataFolder.h"
#include "program/RecentFileList.h"

void FieldWindowCommands::BindFileCommands() {
  FieldViewCore& core = view_.core();
  const auto notSimulating = [&core](CommandUpdate& u) { u.Enable(!core.InSimulation()); };
  // The toolbar's 新建 starts a new field in this window; the program stays.
  view_.OnCommand(Cmd::kFileNew, [this] { OnFileNew(); });
  view_.CommandTarget::OnUpdate(Cmd::kFileNew, notSimulating);
  view_.OnCommand(Cmd::kFileOpen, [this] { OnFileOpen(); });
  view_.CommandTarget::OnUpdate(Cmd::kFileOpen, notSimulating);
  view_.OnCommand(Cmd::kFileSave, [this] { OnFileSave(); });
  view_.CommandTarget::OnUpdate(Cmd::kFileSave, notSimulating);
  view_.OnCommand(Cmd::kFileSaveAs, [this] { OnFileSaveAs(); });
  view_.CommandTarget::OnUpdate(Cmd::kFileSaveAs, notSimulating);
  view_.OnCommandRange(Cmd::kRecentFirst, Cmd::kRecentLast, [this](int id) { OnFileOpenRecent(id); });
  view_.OnCommand(Cmd::kLinkToProgram, [this] { OnLinkToProgram(); });
}

CSimulateDoc* FieldWindowCommands::Document() const { return qobject_cast<CSimulateDoc*>(view_.GetDocument()); }

void FieldWindowCommands::SaveRecentFields() {
  // A list that cannot be written is only a list not remembered.
  SaveRecentFileList(g_recentFieldFiles, UserDataFile(kRecentFieldListName));
  if (auto* site = dynamic_cast<FieldFrameSite*>(view_.GetParentFrame())) site->RebuildRecentFieldMenu();
}

void FieldWindowCommands::AfterOpen() {
  view_.core().edit().ResetEditMode();
  view_.core().RedrawField(false);
  view_.core().PresentFrame();
}

bool FieldWindowCommands::OpenIntoDocument(const QString& path) { return Document()->OnOpenDocument(path); }

void FieldWindowCommands::OnFileNew() {
  CSimulateDoc* document = Document();
  if (!document || !document->SaveModified()) return;
  if (DocTemplate* docTemplate = document->GetDocTemplate()) docTemplate->SetDefaultTitle(document);
  // The selection points into the lists about to be emptied.
  view_.core().edit().ResetEditMode();
  document->OnNewDocument();
  document->UpdateAllViews();
  view_.core().RedrawField(true);
  view_.core().PresentFrame();
}

void FieldWindowCommands::OnFileOpen() {
  CSimulateDoc* document = Document();
  if (!document) return;
  FileDialogService::Request request;
  request.filter = QStringLiteral("场地文件(*.map)|*.map||");
  request.defaultExtension = QStringLiteral("map");
  request.folder = document->DialogFolder();
  const auto path = FileDialogs().Choose(request);
  if (!path || !document->SaveModified()) return;
  if (OpenIntoDocument(*path)) {
    document->SetPathName(*path);
    document->UpdateAllViews();
    AfterOpen();
    AddToRecentFileList(g_recentFieldFiles, path->toStdString());
    SaveRecentFields();
    return;
  }
  // The reading step has said what was wrong.
  if (DocTemplate* docTemplate = document->GetDocTemplate()) docTemplate->SetDefaultTitle(document);
  document->OnNewDocument();
  document->UpdateAllViews();
  AfterOpen();
}

void FieldWindowCommands::OnFileSave() {
  CSimulateDoc* document = Document();
  if (!document) return;
  const bool hadPath = !document->GetPathName().isEmpty();
  if (document->DoFileSave() && !hadPath) SaveRecentFields();
}

void FieldWindowCommands::OnFileSaveAs() {
  CSimulateDoc* document = Document();
  if (!document) return;
  const QString before = document->GetPathName();
  if (document->DoSave(QString(), true) && document->GetPathName() != before) SaveRecentFields();
}

void FieldWindowCommands::OnFileOpenRecent(int id) {
  CSimulateDoc* document = Document();
  if (!document) return;
  const auto index = static_cast<std::size_t>(id - Cmd::kRecentFirst);
  if (index >= g_recentFieldFiles.Size()) return;
  const std::string path = GetRecentFileAt(g_recentFieldFiles, index);
  const QString name = QString::fromStdString(path);
  if (!QFileInfo::exists(name)) {
    RemoveFromRecentFileList(path, g_recentFieldFiles);
    SaveRecentFields();
    Messages().Inform(QStringLiteral("找不到文件“%1”。").arg(name));
    return;
  }
  if (!document->SaveModified()) return;
  if (OpenIntoDocument(name)) {
    document->SetPathName(name);
    document->UpdateAllViews();
    AddToRecentFileList(g_recentFieldFiles, path);
    SaveRecentFields();
    document->UpdateAllViews();
    AfterOpen();
    return;
  }
  OnFileNew();
  Messages().Stop(QStringLiteral("无法识别的文件格式。"));
}

// ---- link ---------------------------------------------------------------------------

void FieldWindowCommands::OnLinkToProgram() {
  CSimulateDoc* document = Document();
  CVendrelDoc* program = document ? document->Site().FieldProgram() : nullptr;
  if (program) LinkFieldToProgram(*program, *this);
}

std::string FieldWindowCommands::FieldPath() const {
  const CSimulateDoc* document = Document();
  return document ? document->GetPathName().toStdString() : std::string();
}

void FieldWindowCommands::SaveField() {
  if (CSimulateDoc* document = Document()) document->DoFileSave();
}

void FieldWindowCommands::MarkProgramModified() {
  if (CSimulateDoc* document = Document()) document->Site().MarkProgramModified();
}
