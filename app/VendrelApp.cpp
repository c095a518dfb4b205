/*
 * Runs the application: it owns the main frame and the program, field and C-source templates,
 * registers the application commands, and carries out new, open, recent, exit, help and about.
 * New, open and recent each offer the field for closing before the program document is reset or
 * replaced. The exit paths first wait for an active field run loop to end by rescheduling
 * themselves on a timer. Program paths that open successfully go to a recent list, which is saved
 * in the user data folder and mirrored in the program frame's menu.
 */
#include "app/VendrelApp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "app/AboutDlg.h"
#include "resources/CommandIds.h"
#include "app/CommandTable.h"
#include "app/Documents.h"
#include "app/Frames.h"
#include "app/MainFrame.h"
#include "app/MenuTables.h"
#include "app/ProgramViewHost.h"
#include "toolchain/EditDoc.h"
#include "toolchain/EditFrame.h"
#include "toolchain/MyEditView.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "legacy/CanvasView.h"
#include "legacy/LeaveOrCloseField.h"
#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "platform/Posting.h"
#include "program/RecentFileList.h"
#include "program/Release.h"

namespace {

// Each description is a newline-separated string that carries the document's name, its file filter
// and its extension.
const QString kProgramDocString = QStringLiteral("编程\n\n\n程序图文件(*.rbt)\n.rbt\n\n");
const QString kFieldDocString = QStringLiteral("仿真\n\n\n场地文件(*.map)\n.map\n\n");
const QString kSourceDocString = QStringLiteral("编程\n\n\n程序文件(*.c)\n.c\n\n");
// How long an exit waits for a run loop to notice that it should end.
constexpr int kRunEndRetryMilliseconds = 50;

// Turns a list name into a path in the user data folder. The start-up load and every save go
// through it, so they read and write the same file.
std::filesystem::path RecentListFile(const char* name) { return UserDataPath(QString::fromUtf8(name)).toStdString(); }

}  // namespace

// programViewHost_ is created first because the program view factory dereferences it. openUrl_
// defaults to the desktop service, and SetUrlOpener can replace it.
CVendrelApp::CVendrelApp()
    : programViewHost_(std::make_unique<ProgramViewHost>(*this)), openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  OnCommand(Cmd::kFileNew, [this] { OnFileNew(); });
  OnCommand(Cmd::kFileOpen, [this] { OnFileOpen(); });
  // One handler covers the whole recent range; OnFileOpenRecent works out the list index from the
  // id.
  OnCommandRange(Cmd::kRecentFirst, Cmd::kRecentLast, [this](int id) { OnFileOpenRecent(id); });
  OnCommand(Cmd::kAppExit, [this] { OnAppExit(); });
  OnCommand(Cmd::kAppAbout, [this] { OnAppAbout(); });
  OnCommand(Cmd::kSimulate, [this] { OnSimulate(); });
  // Help is registered only in the current release, which matches the menus dropping the Help
  // entry in the earlier one.
  if (ActiveRelease().release == Release::Current) OnCommand(Cmd::kHelp, [this] { OnHelp(); });
}

// Members are destroyed in reverse order of declaration, which would take the templates down
// before mainFrame_; resetting it here reverses that order.
CVendrelApp::~CVendrelApp() {
  // Documents and frames go with the main window; the templates after it.
  mainFrame_.reset();
}

bool CVendrelApp::InitInstance(const QStringList& arguments) {
  LoadRecentFileList(g_recentProgramFiles, RecentListFile(kRecentProgramListName));
  LoadRecentFileList(g_recentFieldFiles, RecentListFile(kRecentFieldListName));

  mainFrame_ = std::make_unique<CMainFrame>(this);
  CommandRouter& router = mainFrame_->Router();
  // Every command's prompt and tip are registered with the router before any template is made.
  for (const CommandText& text : CommandTexts()) {
    router.Action(text.id, QString::fromUtf8(text.prompt), QString::fromUtf8(text.tip));
  }
  programTemplate_ = std::make_unique<DocTemplate>(
      kProgramDocString,
      DocTemplate::Factories{[this] {
                               auto* document = new ::ProgramDocument;
                               // Ties each program document to the field run, so an edit to the
                               // program stops a simulation through StopFieldRun.
                               document->SetRunStopper([this] { StopFieldRun(); });
                               return document;
                             },
                             [] { return new CChildFrame; },
                             [this](Document* d) -> View* {
                               CVendrelDoc& program = static_cast<::ProgramDocument*>(d)->Program();
                               // The release picks the view class; both classes get the same
                               // program and host.
                               if (ActiveRelease().release == Release::Earlier) {
                                 return new CanvasVendrelView(d, program, *programViewHost_);
                               }
                               return new CVendrelView(d, program, *programViewHost_);
                             }},
      mainFrame_.get());
  fieldTemplate_ = std::make_unique<DocTemplate>(
      kFieldDocString,
      DocTemplate::Factories{[this] { return new CSimulateDoc(*this); }, [] { return new CChild1Frame; },
                             [](Document* d) {
                               auto* view = new CSimulateView(d);
                               if (ActiveRelease().release == Release::Earlier) {
                                 // Only the earlier release routes the field view's exit through
                                 // LeaveOrCloseField.
                                 view->SetExitHandler([view] { LeaveOrCloseField(*view); });
                               }
                               return view;
                             }},
      mainFrame_.get());
  sourceTemplate_ = std::make_unique<DocTemplate>(
      kSourceDocString,
      DocTemplate::Factories{[] { return new CEditDoc; },
                             [] { return new CEditFrame(SourceFrameMenu(), SourceFrameKeys()); },
                             [](Document* d) { return new CMyEditView(d); }},
      mainFrame_.get());
  // Application commands are routed here only once all three templates exist.
  mainFrame_->SetApplicationTarget(this);
  SetDialogOwner(mainFrame_.get());

  // Only the first argument is used; any others are ignored.
  if (arguments.isEmpty()) {
    OnFileNew();
  } else if (!OpenFromCommandLine(arguments.first())) {
    // A failed open ends start-up before the window is shown.
    return false;
  }
  // Without a window manager a maximised window keeps its normal size:
  // give it the screen's working area as that.
  if (QScreen* screen = QGuiApplication::primaryScreen()) mainFrame_->setGeometry(screen->availableGeometry());
  mainFrame_->showMaximized();
  return true;
}

bool CVendrelApp::OpenFromCommandLine(const QString& path) {
  // A field or C source binds to the program document: make it first.
  DocTemplate* target = programTemplate_.get();
  // The later match wins. When neither matches, the path goes to the program template.
  for (DocTemplate* other : {fieldTemplate_.get(), sourceTemplate_.get()}) {
    if (other->MatchesExtension(path)) target = other;
  }
  // At start-up no program exists yet, so OnFileNew opens a new one for the field or source to
  // bind to.
  if (target != programTemplate_.get()) OnFileNew();
  if (target->OpenDocumentFile(path) != nullptr) {
    // Only program files enter the recent list.
    if (target == programTemplate_.get()) {
      AddToRecentFileList(g_recentProgramFiles, path.toStdString());
      SaveRecentProgramList();
      RebuildRecentProgramMenu();
    }
    return true;
  }
  // The document has said what was wrong with the file.
  return false;
}

Document* CVendrelApp::ProgramDocument() const {
  return programTemplate_ ? programTemplate_->FirstDocument() : nullptr;
}

CSimulateDoc* CVendrelApp::FieldDocument() const {
  // qobject_cast gives null if the first document is not a CSimulateDoc. Before InitInstance the
  // template is null, and so is the result.
  return fieldTemplate_ ? qobject_cast<CSimulateDoc*>(fieldTemplate_->FirstDocument()) : nullptr;
}

void CVendrelApp::StopFieldRun() {
  // This only asks the view to stop and does not wait for the run to end.
  if (CSimulateDoc* field = FieldDocument(); field != nullptr && field->View() != nullptr) field->View()->RequestStop();
}

CVendrelDoc* CVendrelApp::FieldProgram() {
  auto* program = qobject_cast<::ProgramDocument*>(ProgramDocument());
  return program != nullptr ? &program->Program() : nullptr;
}

void CVendrelApp::ActivateProgramFrame() {
  Document* program = ProgramDocument();
  if (program != nullptr && program->FirstView() != nullptr) program->FirstView()->GetParentFrame()->ActivateFrame();
}

void CVendrelApp::MarkProgramModified() {
  if (Document* program = ProgramDocument()) program->SetModifiedFlag(true);
}

// Example: an exit during a run. OnAppExit calls this, which asks the run to stop, schedules
// OnAppExit 50 ms later and returns true so the caller returns at once. The repeat call comes back
// here and keeps rescheduling until the loop is no longer active, then goes on.
bool CVendrelApp::WaitForRunToEnd(void (CVendrelApp::*retry)()) {
  CSimulateDoc* field = FieldDocument();
  if (field == nullptr || !field->RunLoopActive()) return false;
  StopFieldRun();
  CallAfter(this, kRunEndRetryMilliseconds, [this, retry] { (this->*retry)(); });
  return true;
}

// Three cases, in order. An open field is brought forward with its LED and LCD cleared. A program
// linked to a field file opens that file, and if that fails the link-field command runs instead.
// Otherwise a new untitled field opens. With no program document nothing happens.
void CVendrelApp::OnSimulate() {
  if (CSimulateDoc* field = FieldDocument()) {
    if (field->View() != nullptr) {
      field->View()->GetParentFrame()->ActivateFrame();
      field->View()->core().ClearLedAndLcd();
    }
    return;
  }
  CVendrelDoc* program = FieldProgram();
  if (program == nullptr) return;
  if (!program->m_strFieldPath.empty()) {
    if (fieldTemplate_->OpenDocumentFile(QString::fromStdString(program->GetFieldFilePath())) == nullptr) {
      mainFrame_->Router().Execute(Cmd::kLinkField);
    }
    return;
  }
  fieldTemplate_->OpenDocumentFile(QString());
}

// No open field counts as success. No discards the changes, while Cancel or a failed save keeps
// the field open. The final check catches a close that left a document behind.
bool CVendrelApp::CloseFieldDocuments() {
  Document* field = fieldTemplate_->FirstDocument();
  if (field == nullptr) return true;
  if (field->IsModified()) {
    const QString name = field->GetPathName().isEmpty() ? QStringLiteral("无标题.map") : field->GetPathName();
    const auto answer = Messages().Ask(QStringLiteral("场地文件已经发生了修改。\r\n\r\n是否将修改保存到  %1 ?").arg(name),
                                       MessageService::Buttons::YesNoCancel);
    if (answer == MessageService::Answer::Cancel) return false;
    if (answer == MessageService::Answer::Yes && !field->DoFileSave()) return false;
  }
  fieldTemplate_->CloseAllDocuments();
  return fieldTemplate_->FirstDocument() == nullptr;
}

// The single program document is reset in place rather than a second one being opened. Declining
// the save prompt leaves it as it was.
void CVendrelApp::OnFileNew() {
  CloseFieldDocuments();
  Document* program = ProgramDocument();
  if (program == nullptr) {
    programTemplate_->OpenDocumentFile(QString());
    return;
  }
  if (!program->SaveModified()) return;
  programTemplate_->SetDefaultTitle(program);
  program->OnNewDocument();
  program->UpdateAllViews();
}

// Cancelling the dialog changes nothing, and the field is closed only after a path has been
// chosen. With no program document yet, the template opens the file itself and the recent list is
// not updated.
void CVendrelApp::OnFileOpen() {
  FileDialogService::Request request;
  request.filter = QStringLiteral("程序图文件(*.rbt)|*.rbt||");
  request.defaultExtension = QStringLiteral("rbt");
  const auto path = FileDialogs().Choose(request);
  if (!path) return;
  CloseFieldDocuments();
  Document* program = ProgramDocument();
  if (program == nullptr) {
    programTemplate_->OpenDocumentFile(*path);
    return;
  }
  if (program->SaveModified()) OpenProgramFile(*path);
}

// Requires an existing program document; every caller checks for one first.
void CVendrelApp::OpenProgramFile(const QString& path) {
  Document* program = ProgramDocument();
  if (!program->OnOpenDocument(path)) {
    // The document has given the one message, and either stayed as it was
    // or become a new program; the changes the user declined to save are
    // not asked about again.
    program->UpdateAllViews();
    return;
  }
  // The path and the recent list change only after a successful load.
  program->SetPathName(path);
  program->UpdateAllViews();
  AddToRecentFileList(g_recentProgramFiles, path.toStdString());
  SaveRecentProgramList();
  RebuildRecentProgramMenu();
}

// Example: id kRecentFirst + 2 opens the third listed file. An index past the end of the list, or
// no program document, does nothing.
void CVendrelApp::OnFileOpenRecent(int id) {
  const std::size_t index = static_cast<std::size_t>(id - Cmd::kRecentFirst);
  if (index >= g_recentProgramFiles.Size() || ProgramDocument() == nullptr) return;
  const std::string path = GetRecentFileAt(g_recentProgramFiles, index);
  const QString qpath = QString::fromStdString(path);
  // A file that no longer exists is dropped from the list, the list is saved and the menu rebuilt
  // before the user is told.
  if (!QFileInfo::exists(qpath)) {
    RemoveFromRecentFileList(path, g_recentProgramFiles);
    SaveRecentProgramList();
    RebuildRecentProgramMenu();
    Messages().Inform(QStringLiteral("找不到文件“%1”。").arg(qpath));
    return;
  }
  CloseFieldDocuments();
  if (ProgramDocument()->SaveModified()) OpenProgramFile(qpath);
}

void CVendrelApp::SaveRecentProgramList() {
  // A failed write only warns; the list in memory keeps the change.
  if (!SaveRecentFileList(g_recentProgramFiles, RecentListFile(kRecentProgramListName))) {
    Messages().Stop(QStringLiteral("保存失败"));
  }
}

void CVendrelApp::RebuildRecentProgramMenu() {
  Document* program = ProgramDocument();
  if (program == nullptr || program->FirstView() == nullptr) return;
  // Only a CChildFrame carries the recent menu; with any other frame nothing is rebuilt.
  if (auto* frame = qobject_cast<CChildFrame*>(program->FirstView()->GetParentFrame())) frame->RebuildRecentFileMenu();
}

void CVendrelApp::OnAppExit() {
  // This must come first, because nothing may close while a run loop is active.
  if (WaitForRunToEnd(&CVendrelApp::OnAppExit)) return;
  if (ActiveRelease().release == Release::Earlier) {
    // The earlier release asks whenever a field is open, modified or not.
    if (Document* field = fieldTemplate_->FirstDocument()) {
      const QString name = field->GetPathName().isEmpty() ? QStringLiteral("无标题.map") : field->GetPathName();
      const auto answer =
          Messages().Ask(QStringLiteral("关联的场地文件已经发生了修改。\r\n\r\n是否将修改保存到  %1 ?").arg(name),
                         MessageService::Buttons::YesNoCancel);
      if (answer == MessageService::Answer::Cancel) return;
      if (answer == MessageService::Answer::Yes && !field->DoFileSave()) return;
      // The field is closed whether the answer was Yes or No, so the later CloseFieldDocuments in
      // CloseAllAndExit finds no field.
      fieldTemplate_->CloseAllDocuments();
    }
  } else if (!CloseFieldDocuments()) {
    return;
  }
  CloseAllAndExit();
}

// All program and source documents are asked before anything closes, so a refusal at any one of
// them leaves every document open.
void CVendrelApp::CloseAllAndExit() {
  // Every exit path ends a run and closes the field first.
  if (WaitForRunToEnd(&CVendrelApp::CloseAllAndExit)) return;
  if (!CloseFieldDocuments()) return;
  for (DocTemplate* t : {programTemplate_.get(), sourceTemplate_.get()}) {
    for (Document* document : t->Documents()) {
      if (!document->SaveModified()) return;
    }
  }
  for (DocTemplate* t : {programTemplate_.get(), fieldTemplate_.get(), sourceTemplate_.get()}) t->CloseAllDocuments();
  // Every document has already been asked, so the frame closes without a further prompt.
  mainFrame_->CloseWithoutPrompt();
}

// The active child frame decides the path. The field frame only leaves the field, the program
// frame goes through OnAppExit, and any other frame, or none, goes straight to CloseAllAndExit.
void CVendrelApp::OnMainWindowClose() {
  ChildFrame* active = mainFrame_->ActiveChildFrame();
  if (qobject_cast<CChild1Frame*>(active) != nullptr && FieldDocument() != nullptr) {
    // Leaving the field: the run stops and the program frame comes back;
    // nothing closes.
    if (CSimulateView* view = FieldDocument()->View()) {
      view->ExitField();
    } else {
      ActivateProgramFrame();
    }
    return;
  }
  if (qobject_cast<CChildFrame*>(active) != nullptr) {
    OnAppExit();
    return;
  }
  CloseAllAndExit();
}

QString CVendrelApp::HelpDocumentName() { return QStringLiteral("Corvan软件VX15.0帮助文档.pdf"); }

// A missing file and a failed hand-off to the desktop give the same message.
void CVendrelApp::OnHelp() {
  const QString path = QDir(ProgramFolder()).filePath(HelpDocumentName());
  if (!QFileInfo::exists(path) || !openUrl_(QUrl::fromLocalFile(path))) {
    Messages().Stop(QStringLiteral("打开帮助文档失败，请确保系统已经安装了pdf阅读器。"));
  }
}

void CVendrelApp::OnAppAbout() {
  // The dialog is modal, so OnAppAbout returns only when it closes.
  CAboutDlg about(mainFrame_.get());
  about.exec();
}
