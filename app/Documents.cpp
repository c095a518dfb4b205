#include "app/Documents.h"

#include <QBoxLayout>
#include <QTextCursor>

#include "app/CommandIds.h"
#include "app/Frames.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "program/RecentFileList.h"

ProgramDocument::ProgramDocument() : program_(*this) {
  OnCommand(Cmd::kFileSave, [this] { SaveAndKeepRecentList(false); });
  OnCommand(Cmd::kFileSaveAs, [this] { SaveAndKeepRecentList(true); });
}

bool ProgramDocument::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  return program_.OnNewDocument();
}

bool ProgramDocument::OnOpenDocument(const QString& path) { return program_.OnOpenDocument(path.toStdString()); }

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

ProgramTextView* ProgramDocument::TextView() const {
  for (View* view : Views()) {
    if (auto* text = qobject_cast<ProgramTextView*>(view)) return text;
  }
  return nullptr;
}

void ProgramDocument::SetProgramPaneText(const std::string& text, int markStart, int markEnd) {
  if (ProgramTextView* view = TextView()) view->SetText(QString::fromStdString(text), markStart, markEnd);
}

std::string ProgramDocument::ProgramPaneText() const {
  const ProgramTextView* view = TextView();
  return view != nullptr ? view->Text().toStdString() : std::string();
}

void ProgramDocument::ShowMessage(std::string_view text, MessageIcon icon) {
  Messages().Show({QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                   icon == MessageIcon::Stop ? MessageService::Icon::Stop : MessageService::Icon::None,
                   MessageService::Buttons::Ok});
}

EmptyView::EmptyView(Document* document, QWidget* parent) : View(document, parent) {
  setAutoFillBackground(true);
  QPalette look = palette();
  look.setColor(QPalette::Window, Qt::white);
  setPalette(look);
}

ProgramTextView::ProgramTextView(Document* document, QWidget* parent)
    : View(document, parent), text_(new QPlainTextEdit(this)) {
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
}

void ProgramTextView::SetText(const QString& text, int markStart, int markEnd) {
  text_->setPlainText(text);
  if (markStart < 0 || markEnd < markStart) return;
  QTextCursor cursor = text_->textCursor();
  cursor.setPosition(markStart);
  cursor.setPosition(markEnd, QTextCursor::KeepAnchor);
  text_->setTextCursor(cursor);
  text_->ensureCursorVisible();
}
