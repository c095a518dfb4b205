#pragma once

#include "platform/Document.h"
#include "toolchain/SourceFile.h"

class CMyEditView;
class DocTemplate;

// The C-source document: the file is the text and nothing else. The text
// lives in its view; the document keeps the file as it was read, so that a
// save writes every part the edits left alone exactly as it was, in the
// file's own encoding (GBK, the system's, for new files and every file
// that is not UTF-8).
class CEditDoc : public Document {
  Q_OBJECT

 public:
  CEditDoc();
  CMyEditView* EditView() const;
  void DeleteContents() override;
  bool OnSaveDocument(const QString& path) override;

 protected:
  FileKind ContentKind() const override { return kSourceFileKind; }
  bool Load(const Bytes& bytes) override;
  // Nothing when the text holds a character the file's encoding cannot
  // hold and the user keeps the encoding.
  std::optional<Bytes> Store() override;

 private:
  SourceFile file_;  // as last read or saved
  Bytes stored_;  // what Store gave the save under way
};

// 编辑代码 of the chart: a new C-source document in an editor window of its
// own, holding `text` and marked modified. Null when none could be made.
CEditDoc* OpenCodeEditor(DocTemplate& sourceTemplate, const QString& text);
