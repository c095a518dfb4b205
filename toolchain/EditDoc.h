#pragma once

#include "platform/Document.h"

class CMyEditView;
class DocTemplate;

// The C-source document: the file is the text and nothing else. The
// document keeps no data of its own; the text lives in its view. Like every
// stored text of the system the file is GBK; its line ends are written back
// as the file had them ("\r\n" for a new document).
class CEditDoc : public Document {
  Q_OBJECT

 public:
  CEditDoc();
  CMyEditView* EditView() const;
  void DeleteContents() override;

 protected:
  bool Load(const Bytes& bytes) override;
  std::optional<Bytes> Store() override;

 private:
  bool crlf_ = true;
};

// 编辑代码 of the chart: a new C-source document in an editor window of its
// own, holding `text` and marked modified. Null when none could be made.
CEditDoc* OpenCodeEditor(DocTemplate& sourceTemplate, const QString& text);
