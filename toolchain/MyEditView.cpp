/*
 * Provides the editor's text box and its view. EditTextBox is a non-wrapping monospace text box,
 * inset by fixed margins, with a grey strip down the left. CMyEditView wraps it and marks the
 * document modified on user edits. It also handles New, Open, 编辑图形 and Print. SetText raises
 * settingText_, so text set by the program leaves the modified flag alone.
 */
#include "toolchain/MyEditView.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QScrollBar>

#include "resources/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FileDialogs.h"
#include "platform/PrintModule.h"

EditTextBox::EditTextBox(QWidget* parent) : QPlainTextEdit(parent), strip_(new QWidget(this)) {
  // The viewport is inset by 15 pixels left and right and 5 pixels top and bottom.
  setViewportMargins(kInsetX, kInsetY, kInsetX, kInsetY);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // The margins around the text are the box's own white.
  setAutoFillBackground(true);
  QPalette look = palette();
  // The margins show the Window colour, so it is set to the Base colour behind the text.
  look.setColor(QPalette::Window, look.color(QPalette::Base));
  setPalette(look);
  strip_->setAutoFillBackground(true);
  QPalette grey = strip_->palette();
  grey.setColor(QPalette::Window, kStripColour);
  strip_->setPalette(grey);

  QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  setFont(font);
  // A tab stop is eight space widths.
  setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

void EditTextBox::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // Down the whole height beside the text, scroll bar excluded.
  const QRect contents = contentsRect();
  // The strip reaches down to the edge of the bottom margin; with contents top 0 and viewport
  // bottom 294, bottom is 299 and the height is 300.
  const int bottom = viewport()->geometry().bottom() + kInsetY;
  strip_->setGeometry(contents.left(), contents.top(), kInsetX, bottom - contents.top() + 1);
}

CMyEditView::CMyEditView(Document* document, QWidget* parent) : View(document, parent), text_(new EditTextBox(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  // Focusing the view gives focus to the text box.
  setFocusProxy(text_);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    // Any change made outside SetText marks the document modified.
    if (!settingText_ && GetDocument() != nullptr) GetDocument()->SetModifiedFlag(true);
  });
  OnCommand(Cmd::kFileNew, [this] { OnFileNew(); });
  OnCommand(Cmd::kFileOpen, [this] { OnFileOpen(); });
  OnCommand(Cmd::kEditGraphics, [this] { OnEditGraphics(); });
  OnCommand(Cmd::kFilePrint, [this] { OnFilePrint(); });
}

void CMyEditView::SetText(const QString& text) {
  // textChanged fires during setPlainText itself, so the flag must be up before that call and down
  // after it.
  settingText_ = true;
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(lines);
  settingText_ = false;
}

void CMyEditView::OnFileNew() {
  Document* document = GetDocument();
  if (document == nullptr || !document->SaveModified()) return;
  // The default title is set before OnNewDocument.
  if (DocTemplate* source = document->GetDocTemplate()) source->SetDefaultTitle(document);
  document->OnNewDocument();
  document->UpdateAllViews();
  SetText(QString());
  // The flag is cleared after SetText, which leaves it as it was.
  document->SetModifiedFlag(false);
}

void CMyEditView::OnFileOpen() {
  Document* document = GetDocument();
  if (document == nullptr) return;
  FileDialogService::Request request;
  request.filter = QStringLiteral("程序文件(*.c)|*.c||");
  request.defaultExtension = QStringLiteral("c");
  const std::optional<QString> path = FileDialogs().Choose(request);
  // Cancelling either the file dialog or the save question stops the open.
  if (!path || !document->SaveModified()) return;
  // The document reports a file it cannot read and then holds what it held.
  if (!document->OnOpenDocument(*path)) return;
  document->SetPathName(*path);
  document->UpdateAllViews();
  document->SetModifiedFlag(false);
}

void CMyEditView::OnEditGraphics() {
  // OnCloseDocument runs without SaveModified, so no save question is asked.
  if (Document* document = GetDocument()) document->OnCloseDocument();
}

void CMyEditView::OnFilePrint() {
  Document* document = GetDocument();
  Printing().Print(
      document != nullptr ? document->GetTitle() : QString(),
      [this](PrintJob& job) {
        // The whole text prints to the job's pages; true tells Print the job succeeded.
        text_->print(&job.Pages());
        return true;
      },
      this);
}
