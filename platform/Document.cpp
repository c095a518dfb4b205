/*
 * Runs a document's life cycle over its views. Setting the title refreshes each view's frame, and
 * new and open clear the content before loading. Save writes the bytes that Store returns, and
 * closing takes down the frames before the document itself. Views point back through document_,
 * which the destructor and OnCloseDocument clear. Reading goes through ReadFileOfKind with the
 * subclass's ContentKind, and prompts and save dialogs go through the message and file dialog
 * services.
 */
#include "platform/Document.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/FrameHost.h"
#include "platform/MessageService.h"
#include "platform/View.h"
#include "program/FileBytes.h"

Document::~Document() {
  for (View* view : views_) view->document_ = nullptr;
}

void Document::SetTitle(const QString& title) {
  title_ = title;
  for (View* view : views_) {
    // A view without a frame is skipped; a frame holding several views is refreshed once per view.
    if (ChildFrame* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle();
  }
}

void Document::SetPathName(const QString& path) {
  path_ = path;
  // Only the file name becomes the title: "dir/prog.rbt" gives "prog.rbt".
  SetTitle(QFileInfo(path).fileName());
}

void Document::UpdateAllViews(View* sender) {
  for (View* view : views_) {
    // The sender is skipped; a null sender updates every view.
    if (view != sender) view->OnUpdate(sender);
  }
}

bool Document::OnNewDocument() {
  DeleteContents();
  path_.clear();
  SetModifiedFlag(false);
  return true;
}

bool Document::OnOpenDocument(const QString& path) {
  // The file is read before DeleteContents, so a refused or unreadable file leaves the current
  // content in place.
  const FileRead read = ReadFileOfKind(path.toStdString(), ContentKind());
  switch (read.outcome) {
    case FileRead::Outcome::Unreadable:
      ReportUnreadable(path);
      return false;
    case FileRead::Outcome::NotOfKind:
      RefuseFile(path);
      return false;
    case FileRead::Outcome::Read:
      break;
  }
  DeleteContents();
  SetModifiedFlag(false);
  // The contents are already cleared when Load runs, so a false from Load leaves the document
  // empty.
  return Load(read.bytes);
}

void Document::RefuseFile(const QString& path) { ReportUnreadable(path); }

void Document::ReportUnreadable(const QString& path) {
  Messages().Stop(QStringLiteral("无法打开文件“%1”。").arg(path));
}

bool Document::OnSaveDocument(const QString& path) {
  const auto bytes = Store();
  if (!bytes) return false;
  if (!SaveDocumentFile(path.toStdString(), *bytes)) {
    Messages().Stop(QStringLiteral("保存失败"));
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void Document::OnCloseDocument() {
  // Frames go first (their views with them), then the document.
  std::vector<ChildFrame*> frames;
  for (View* view : views_) {
    ChildFrame* frame = view->GetParentFrame();
    // Frames are collected once each, so a frame holding two views is removed only once.
    if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    view->document_ = nullptr;
  }
  views_.clear();
  for (ChildFrame* frame : frames) frame->Host()->RemoveChildFrame(frame);
  DeleteContents();
  if (template_ != nullptr) template_->RemoveDocument(this);
  // deleteLater keeps the object alive until the event loop runs, so callers can still touch it
  // after this returns.
  deleteLater();
}

bool Document::SaveModified() {
  if (!IsModified()) return true;
  // The prompt names the path, else the title, else "无标题".
  QString name = path_.isEmpty() ? title_ : path_;
  if (name.isEmpty()) name = UntitledTitle();
  switch (Messages().Show({QStringLiteral("是否保存对 %1 的更改?").arg(name), MessageService::Icon::Warning,
                           MessageService::Buttons::YesNoCancel})) {
    case MessageService::Answer::Yes:
      return DoFileSave();
    case MessageService::Answer::No:
      return true;
    // Cancel, or any other answer, keeps the document open.
    default:
      return false;
  }
}

bool Document::DoSave(const QString& path, bool replace) {
  QString target = path;
  // An empty path opens a save dialog with the template's filter and extension, proposing the
  // title as the name.
  if (target.isEmpty()) {
    FileDialogService::Request request;
    request.open = false;
    if (template_ != nullptr) {
      request.filter = template_->Filter();
      request.defaultExtension = template_->Extension();
    }
    request.initialName = title_;
    request.folder = DialogFolder();
    const auto chosen = FileDialogs().Choose(request);
    if (!chosen) return false;
    target = *chosen;
  }
  if (!OnSaveDocument(target)) return false;
  // With replace false, the file is written but the document keeps its old path and title.
  if (replace) SetPathName(target);
  return true;
}

// A new document has an empty path_, so this goes through the save dialog.
bool Document::DoFileSave() { return DoSave(path_, true); }
