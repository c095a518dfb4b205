#include "app/Documents.h"

#include <QBoxLayout>

bool ProgramDocument::Load(const Bytes&) { return true; }

std::optional<Document::Bytes> ProgramDocument::Store() { return std::nullopt; }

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
