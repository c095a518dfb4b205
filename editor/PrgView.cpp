#include "editor/PrgView.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "editor/PaneText.h"
#include "platform/ChildFrame.h"

CPrgView::CPrgView(Document* document, QWidget* parent) : View(document, parent), edit_(new QPlainTextEdit(this)) {
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QPalette look = edit_->palette();
  look.setColor(QPalette::Base, Qt::white);
  // The marked block stays visible while the chart has the focus.
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    look.setColor(QPalette::Inactive, role, look.color(QPalette::Active, role));
  }
  edit_->setPalette(look);
  edit_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
}

void CPrgView::SetProgramText(const std::string& crlfText, int markStart, int markEnd) {
  const PaneText pane = ToPaneText(crlfText, markStart, markEnd);
  edit_->setPlainText(QString::fromStdString(pane.text));
  if (pane.markStart < 0) return;
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(pane.markStart);
  cursor.setPosition(pane.markEnd, QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

std::string CPrgView::ProgramText() const { return FromPaneText(edit_->toPlainText().toStdString()); }

bool CPrgView::IsFrameKey(const QKeySequence& key) const {
  const ChildFrame* frame = GetParentFrame();
  if (frame == nullptr) return false;
  for (const auto& [id, accelerator] : frame->GetAccelerators()) {
    if (accelerator == key) return true;
  }
  return false;
}

bool CPrgView::eventFilter(QObject* watched, QEvent* event) {
  // The text box would take copy, paste, undo and the like for itself; the
  // frame's keys go to the frame's commands instead, and do nothing here
  // while their command is disabled.
  const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (watched == edit_ && keyEvent && IsFrameKey(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()))) {
    event->ignore();
    return true;
  }
  return View::eventFilter(watched, event);
}
