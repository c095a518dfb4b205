#include "app/Documents.h"

#include "resources/CommandIds.h"
#include "app/Frames.h"
#include "editor/PrgView.h"
#include "editor/VendrelView.h"
#include "platform/DocTemplate.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "program/RecentFileList.h"

ProgramDocument::ProgramDocument() : program_(*this) {
  OnCommand(Cmd::kFileSave, [this] { DoFileSave(); });
  OnCommand(Cmd::kFileSaveAs, [this] { DoSave(QString()); });
}

// Both replace every program: the chart lets go of the old ones at once,
// before anything else (a message box) can paint it.
bool ProgramDocument::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  const bool made = program_.OnNewDocument();
  RefreshChart();
  return made;
}

bool ProgramDocument::OnOpenDocument(const QString& path) {
  if (program_.OnOpenDocument(path.toStdString())) {
    RefreshChart();
    return true;
  }
  if (!program_.m_bLoadFailed) {
    // Nothing was read (a folder, a FIFO, no permission) and nothing has
    // changed: the framework's report is the only one, and the document
    // stays as it was, its changes still to be saved.
    ReportUnreadable(path);
    return false;
  }
  // The old programs are gone: a new program takes their place before the
  // one message about the file.
  if (DocTemplate* programTemplate = GetDocTemplate()) programTemplate->SetDefaultTitle(this);
  OnNewDocument();
  Messages().Stop(QStringLiteral("无法识别的文件格式。"));
  return false;
}

bool ProgramDocument::OnSaveDocument(const QString& path) {
  if (program_.OnSaveDocument(path.toStdString())) return true;
  Messages().Stop(QStringLiteral("保存失败"));
  return false;
}

bool ProgramDocument::DoSave(const QString& path, bool replace) {
  const QString before = GetPathName();
  if (!Document::DoSave(path, replace)) return false;
  if (GetPathName() != before) {
    AddToRecentFileList(g_recentProgramFiles, GetPathName().toStdString());
    SaveRecentProgramList();
  }
  return true;
}

void ProgramDocument::SaveRecentProgramList() {
  if (!SaveRecentFileList(g_recentProgramFiles, UserDataPath(QString::fromUtf8(kRecentProgramListName)).toStdString())) {
    Messages().Stop(QStringLiteral("保存失败"));
  }
  if (View* view = FirstView()) {
    if (auto* frame = qobject_cast<CChildFrame*>(view->GetParentFrame())) frame->RebuildRecentFileMenu();
  }
}

CVendrelView* ProgramDocument::ChartView() const {
  for (View* view : Views()) {
    if (auto* chart = qobject_cast<CVendrelView*>(view)) return chart;
  }
  return nullptr;
}

CPrgView* ProgramDocument::TextView() const {
  for (View* view : Views()) {
    if (auto* text = qobject_cast<CPrgView*>(view)) return text;
  }
  return nullptr;
}

void ProgramDocument::SetProgramPaneText(std::string text, int markStart, int markEnd) {
  if (CPrgView* view = TextView()) view->SetProgramText(text, markStart, markEnd);
}

std::string ProgramDocument::ProgramPaneText() const {
  const CPrgView* view = TextView();
  return view != nullptr ? view->ProgramText() : std::string();
}

void ProgramDocument::ClearProgramDrawer() {
  if (CVendrelView* view = ChartView()) view->ClearProgramDrawer();
}

void ProgramDocument::AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) {
  if (CVendrelView* view = ChartView()) view->AddProgramDrawerItem(caption, images);
}

void ProgramDocument::RemoveProgramItem(int index) {
  if (CVendrelView* view = ChartView()) view->RemoveProgramItem(index);
}

void ProgramDocument::RefreshChart() {
  if (CVendrelView* view = ChartView()) view->RefreshFlowCtrl();
}

InsertMode ProgramDocument::CurrentInsertMode() const {
  const CVendrelView* view = ChartView();
  return view != nullptr ? view->CurrentInsertMode() : INSERT_AFTER;
}

void ProgramDocument::ShowMessage(std::string_view text, MessageIcon icon) {
  Messages().Show({QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                   icon == MessageIcon::Stop ? MessageService::Icon::Stop : MessageService::Icon::None,
                   MessageService::Buttons::Ok});
}

