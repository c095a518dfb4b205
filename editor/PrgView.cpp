#include "editor/PrgView.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextCursor>

#include "editor/PaneText.h"
#include "platform/ChildFrame.h"

CPrgView::CPrgView(Document* document, QWidget* parent) : View(document, parent), edit_(new QPlainTextEdit(this)) {
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

QPlainTextEdit* CPrgView::Editor() const {
  TakeWaitingText();
  return edit_;
}

void CPrgView::UseFixedFont() {
  if (fixedFont_) return;
  fixedFont_ = true;
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  TakeWaitingText();
}

void CPrgView::SetProgramText(const std::string& crlfText, int markStart, int markEnd) {
  PaneText pane = ToPaneText(crlfText, markStart, markEnd);
  if (pane.markStart < 0 && !fixedFont_) {
    waiting_ = std::move(pane);
    return;
  }
  waiting_.reset();
  // Scrolling the mark into view measures the text in the pane's font.
  if (pane.markStart >= 0) UseFixedFont();
  ShowText(pane);
}

void CPrgView::TakeWaitingText() const {
  if (!waiting_) return;
  const PaneText pane = std::move(*waiting_);
  waiting_.reset();
  ShowText(pane);
}

void CPrgView::ShowText(const PaneText& pane) const {
  ReplaceText(QString::fromStdString(pane.text));
  // The pane then looks as if the whole text had been set anew: scrolled to
  // the top with the cursor at the start, or the mark selected and scrolled
  // into view from there.
  edit_->horizontalScrollBar()->setValue(0);
  edit_->verticalScrollBar()->setValue(0);
  QTextCursor cursor(edit_->document());
  if (pane.markStart >= 0) {
    cursor.setPosition(pane.markStart);
    cursor.setPosition(pane.markEnd, QTextCursor::KeepAnchor);
  }
  edit_->setTextCursor(cursor);
  if (pane.markStart >= 0) edit_->ensureCursorVisible();
}

void CPrgView::ReplaceText(const QString& text) const {
  // An edit of the chart changes a few lines of a long text: only the part
  // that differs from what the pane holds (typing included) is replaced.
  QTextDocument* document = edit_->document();
  const QString old = document->toPlainText();
  const TextChange change =
      FindTextChange(std::u16string_view(reinterpret_cast<const char16_t*>(old.utf16()), static_cast<std::size_t>(old.size())),
                     std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
  if (change.removed == 0 && change.inserted == 0) return;
  // Like a whole new text, the change leaves nothing to undo.
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  cursor.setPosition(static_cast<int>(change.start));
  cursor.setPosition(static_cast<int>(change.start + change.removed), QTextCursor::KeepAnchor);
  cursor.insertText(text.mid(static_cast<qsizetype>(change.start), static_cast<qsizetype>(change.inserted)));
  document->setUndoRedoEnabled(true);
}

std::string CPrgView::ProgramText() const { return FromPaneText(Editor()->toPlainText().toStdString()); }

bool CPrgView::IsFrameKey(const QKeySequence& key) const {
  const ChildFrame* frame = GetParentFrame();
  if (frame == nullptr) return false;
  for (const auto& [id, accelerator] : frame->GetAccelerators()) {
    if (accelerator == key) return true;
  }
  return false;
}

bool CPrgView::eventFilter(QObject* watched, QEvent* event) {
  // Seen before the text box takes its new size or the keyboard, so that
  // it lays its text out in the fixed font as if it had had it all along.
  if (watched == edit_ && ((event->type() == QEvent::Resize && !static_cast<QResizeEvent*>(event)->size().isEmpty()) ||
                           event->type() == QEvent::FocusIn)) {
    UseFixedFont();
  }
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
