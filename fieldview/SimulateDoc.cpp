/*
 * Ties a field document to its view's field lists, which are bound from the site's program
 * document on each new or open. The lists are loaded and stored through LoadFieldBody and
 * StoreFieldBody. A failed load empties them and sets m_bLoadFailed for OnOpenDocument to report.
 * Closing waits while a run loop is active; otherwise it saves the field as the per-user default
 * map. Saving under a new path updates the recent field list.
 */
#include "fieldview/SimulateDoc.h"

#include <QFileInfo>

#include "fieldview/FieldSites.h"
#include "fieldview/SimulateView.h"
#include "platform/ChildFrame.h"
#include "platform/MessageService.h"
#include "platform/Posting.h"
#include "program/DataFolder.h"
#include "program/RecentFileList.h"
#include "program/UserFiles.h"
#include "document/VendrelDoc.h"

namespace {

constexpr int kCloseRetryMilliseconds = 50;
constexpr const char* kDefaultMapName = "defaultmap.def";

}  // namespace

CSimulateDoc::CSimulateDoc(FieldDocumentSite& site) : site_(site) {}

CSimulateView* CSimulateDoc::View() const {
  // The first view of CSimulateView type is taken; with none, the document has no field.
  for (::View* view : Views()) {
    if (auto* field = qobject_cast<CSimulateView*>(view)) return field;
  }
  return nullptr;
}

void CSimulateDoc::BindFieldLists() {
  CSimulateView* view = View();
  CVendrelDoc* program = site_.FieldProgram();
  if (!view) return;
  // Without a program document, the view is bound to null lists and programs.
  view->Bind(program ? &program->m_field : nullptr, program ? &program->m_programs : nullptr);
}

bool CSimulateDoc::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  BindFieldLists();
  // A new field starts from empty lists, cleared only when the view has a field bound.
  if (CSimulateView* view = View(); view && view->core().field()) ClearFieldLists(*view->core().field());
  return true;
}

bool CSimulateDoc::OnOpenDocument(const QString& path) {
  BindFieldLists();
  // Reset before the read, so only a FailLoad from Load or RefuseFile during the base open can set
  // it. A base success with a failed load still returns false.
  m_bLoadFailed = false;
  return Document::OnOpenDocument(path) && !m_bLoadFailed;
}

FileKind CSimulateDoc::ContentKind() const { return kFieldFileKind; }

FieldObjectLists* CSimulateDoc::Field() const {
  CSimulateView* view = View();
  return view ? view->core().field() : nullptr;
}

bool CSimulateDoc::Load(const Bytes& bytes) {
  FieldObjectLists* field = Field();
  if (!field) return false;
  // The selection points into the lists the file replaces.
  View()->core().edit().ResetEditMode();
  const FieldLoadResult result = LoadFieldBody(bytes, *field);
  if (result == FieldLoadResult::Loaded) return true;
  // FailLoad clears whatever LoadFieldBody left in the lists and reports the message.
  FailLoad(result);
  return false;
}

void CSimulateDoc::RefuseFile(const QString&) {
  FailLoad(FieldLoadResult::FileError);
}

void CSimulateDoc::FailLoad(FieldLoadResult result) {
  m_bLoadFailed = true;
  if (FieldObjectLists* field = Field()) {
    View()->core().edit().ResetEditMode();
    ClearFieldLists(*field);
  }
  SetModifiedFlag(false);
  const std::string_view message = FieldLoadMessage(result);
  Messages().Stop(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

std::optional<Document::Bytes> CSimulateDoc::Store() {
  CSimulateView* view = View();
  FieldObjectLists* field = view ? view->core().field() : nullptr;
  if (!field) return std::nullopt;
  return StoreFieldBody(*field);
}

bool CSimulateDoc::RunLoopActive() const {
  const CSimulateView* view = View();
  return view && view->RunLoopActive();
}

void CSimulateDoc::OnCloseDocument() {
  CSimulateView* view = View();
  if (view && view->RunLoopActive()) {
    view->RequestStop();
    // Returns without closing. The delayed ExitField gives the loop time to respond to
    // RequestStop.
    CallAfter(view, kCloseRetryMilliseconds, [view] { view->ExitField(); });
    return;
  }
  // The field as it was left, kept in the per-user folder; a file that
  // cannot be written there must not keep the window open.
  if (FieldObjectLists* field = view ? view->core().field() : nullptr) {
    SaveUserFile(UserDataFile(kDefaultMapName), StoreFieldBody(*field));
  }
  Document::OnCloseDocument();
}

QString CSimulateDoc::DialogFolder() const {
  // An untitled field with an untitled or absent program gives an empty folder.
  if (!GetPathName().isEmpty()) return QFileInfo(GetPathName()).absolutePath();
  const CVendrelDoc* program = site_.FieldProgram();
  if (program == nullptr || program->GetPathName().empty()) return {};
  return QFileInfo(QString::fromStdString(program->GetPathName())).absolutePath();
}

bool CSimulateDoc::DoSave(const QString& path, bool replace) {
  const QString before = GetPathName();
  if (!Document::DoSave(path, replace)) return false;
  // Comparing the path before and after the save tells a save under a new name from a plain save;
  // only the former touches the recent list.
  if (GetPathName() != before) {
    AddToRecentFileList(g_recentFieldFiles, GetPathName().toStdString());
    SaveRecentFieldList();
  }
  return true;
}

void CSimulateDoc::SaveRecentFieldList() {
  if (!SaveRecentFileList(g_recentFieldFiles, UserDataFile(kRecentFieldListName))) {
    Messages().Stop(QStringLiteral("保存失败"));
  }
  CSimulateView* view = View();
  // The menu is rebuilt even when writing the list failed, so it still shows the list held in
  // memory.
  if (auto* site = view ? dynamic_cast<FieldFrameSite*>(view->GetParentFrame()) : nullptr) site->RebuildRecentFieldMenu();
}
