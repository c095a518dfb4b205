// The field window's file commands: new, open, save, save as, the recent
// fields and the link to the program document.
#include <QFileInfo>

#include "resources/CommandIds.h"
#include "fieldview/FieldSites.h"
#include "fieldview/FieldWindowCommands.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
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

void FieldWindowCommands::AfterOpen() {
  view_.core().edit().ResetEditMode();
  view_.core().RedrawField(false);
  view_.core().PresentFrame();
}

bool FieldWindowCommands::OpenIntoDocument(const QString& path) { return Document()->OnOpenDocument(path); }

void FieldWindowCommands::AfterFailedOpen() {
  CSimulateDoc* document = Document();
  // A file that could not be read has changed nothing; one that was read
  // and failed to load has left an empty field, which becomes a new,
  // untitled one. Either way the reading step has given the one message.
  if (!document->LoadFailed()) return;
  if (DocTemplate* docTemplate = document->GetDocTemplate()) docTemplate->SetDefaultTitle(document);
  document->OnNewDocument();
  document->UpdateAllViews();
  AfterOpen();
}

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
    document->SaveRecentFieldList();
    return;
  }
  AfterFailedOpen();
}

// A save under a new name writes the recent list itself (CSimulateDoc::DoSave).
void FieldWindowCommands::OnFileSave() {
  if (CSimulateDoc* document = Document()) document->DoFileSave();
}

void FieldWindowCommands::OnFileSaveAs() {
  if (CSimulateDoc* document = Document()) document->DoSave(QString(), true);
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
    document->SaveRecentFieldList();
    Messages().Inform(QStringLiteral("找不到文件“%1”。").arg(name));
    return;
  }
  if (!document->SaveModified()) return;
  if (OpenIntoDocument(name)) {
    document->SetPathName(name);
    document->UpdateAllViews();
    AddToRecentFileList(g_recentFieldFiles, path);
    document->SaveRecentFieldList();
    document->UpdateAllViews();
    AfterOpen();
    return;
  }
  AfterFailedOpen();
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
