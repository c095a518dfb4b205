#pragma once

#include <QColor>
#include <QPlainTextEdit>

#include "platform/View.h"

class QWidget;

// The text box of the code editor: the text sits inside a rectangle inset
// from the box's edges, with a grey strip down the left edge.
class EditTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kInsetX = 15;  // left and right
  static constexpr int kInsetY = 5;   // top and bottom
  static constexpr QColor kStripColour{225, 225, 225};

  explicit EditTextBox(QWidget* parent = nullptr);
  QWidget* Strip() const { return strip_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* strip_;
};

// The view of the C-source document: the text box holding the C text, and
// the editor's own New, Open, 编辑图形 and Print.
class CMyEditView : public View {
  Q_OBJECT

 public:
  explicit CMyEditView(Document* document, QWidget* parent = nullptr);

  EditTextBox* TextBox() const { return text_; }
  QString Text() const { return text_->toPlainText(); }
  // Replaces the text ("\r\n" line ends become "\n"); the document's
  // modified flag stays as it is.
  void SetText(const QString& text);

  // New: after the save-changes question, an empty untitled document.
  void OnFileNew();
  // Open: a C file chosen in the open dialog, after the save-changes
  // question. A file that cannot be read is reported, and the document
  // keeps its path and text.
  void OnFileOpen();
  // 编辑图形: the document closes at once, unsaved edits discarded.
  void OnEditGraphics();
  // Print: the text on the printer chosen in the print dialog.
  void OnFilePrint();

 private:
  EditTextBox* text_;
  bool settingText_ = false;
};
