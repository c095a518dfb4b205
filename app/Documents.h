#pragma once

#include <QPlainTextEdit>

#include "platform/Document.h"
#include "platform/View.h"

// The document of the program template: the one program document that
// exists from start-up to exit.
class ProgramDocument : public Document {
  Q_OBJECT

 protected:
  bool Load(const Bytes& bytes) override;
  std::optional<Bytes> Store() override;
};

// The field and C-source templates' documents until their editors exist: a
// readable file opens (its content is not kept), and nothing can be saved.
class PlainFileDocument : public Document {
  Q_OBJECT

 protected:
  bool Load(const Bytes&) override { return true; }
  std::optional<Bytes> Store() override { return std::nullopt; }
};

// A view that shows nothing, for documents whose own view comes later.
class EmptyView : public View {
  Q_OBJECT

 public:
  explicit EmptyView(Document* document, QWidget* parent = nullptr);
};

// The program frame's right column: the generated program text, read-only.
class ProgramTextView : public View {
  Q_OBJECT

 public:
  explicit ProgramTextView(Document* document, QWidget* parent = nullptr);
  void SetText(const QString& text) { text_->setPlainText(text); }
  QString Text() const { return text_->toPlainText(); }

 private:
  QPlainTextEdit* text_;
};
