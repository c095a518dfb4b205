#include "app/Documents.h"

#include "resources/CommandIds.h"
#include "app/Frames.h"
#include "editor/PrgView.h"
#include "editor/VendrelView.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "program/RecentFileList.h"

ProgramDocument::ProgramDocument() : program_(*this) {
  OnCommand(Cmd::kFileSave, [this] { SaveAndKeepRecentList(false); });
  OnCommand(Cmd::kFileSaveAs, [this] { SaveAndKeepRecentList(true); });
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
  const bool opened = program_.OnOpenDocument(path.toStdString());
  // A file that could not be read at all (a folder, a FIFO, no permission)
  // gets the framework's report; the caller then goes on as after any
  // failed open.
  RefreshChart();
  if (!opened && !program_.m_bLoadFailed) Messages().Stop(QStringLiteral("无法打开文件“%1”。").arg(path));
  return opened;
}

bool ProgramDocument::OnSaveDocument(const QString& path) {
  if (program_.OnSaveDocument(path.toStdString())) return true;
  Messages().Stop(QStringLiteral("保存失败"));
  return false;
}

bool ProgramDocument::DoSave(const QString& path, bool replace) {
  const QString before = GetPathName();
  if (!Document::DoSave(path, replace)) return false;
  if (GetPathName() != before) AddToRecentFileList(g_recentProgramFiles, GetPathName().toStdString());
  return true;
}

void ProgramDocument::SaveAndKeepRecentList(bool askForName) {
  const QString before = GetPathName();
  const bool saved = askForName ? DoSave(QString()) : DoFileSave();
  if (!saved || (!askForName && !before.isEmpty()) || GetPathName() == before) return;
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

void ProgramDocument::SetProgramPaneText(const std::string& text, int markStart, int markEnd) {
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

