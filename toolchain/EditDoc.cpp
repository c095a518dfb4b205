#include "toolchain/EditDoc.h"

#include "resources/CommandIds.h"
#include "toolchain/MyEditView.h"
#include "platform/DocTemplate.h"
#include "program/Gbk.h"

CEditDoc::CEditDoc() {
  OnCommand(Cmd::kFileSave, [this] { DoFileSave(); });
  OnCommand(Cmd::kFileSaveAs, [this] { DoSave(QString()); });
}

CMyEditView* CEditDoc::EditView() const {
  for (View* view : Views()) {
    if (auto* edit = qobject_cast<CMyEditView*>(view)) return edit;
  }
  return nullptr;
}

void CEditDoc::DeleteContents() {
  if (CMyEditView* view = EditView()) view->SetText(QString());
  crlf_ = true;
}

bool CEditDoc::Load(const Bytes& bytes) {
  CMyEditView* view = EditView();
  if (view == nullptr) return false;
  const std::string text = GbkToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const QString shown = QString::fromStdString(text);
  crlf_ = shown.contains(QStringLiteral("\r\n")) || !shown.contains(QLatin1Char('\n'));
  view->SetText(shown);
  return true;
}

std::optional<Document::Bytes> CEditDoc::Store() {
  CMyEditView* view = EditView();
  if (view == nullptr) return std::nullopt;
  QString text = view->Text();
  if (crlf_) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const std::string stored = Utf8ToGbk(text.toStdString());
  return Bytes(stored.begin(), stored.end());
}

CEditDoc* OpenCodeEditor(DocTemplate& sourceTemplate, const QString& text) {
  auto* document = qobject_cast<CEditDoc*>(sourceTemplate.OpenDocumentFile(QString()));
  if (document == nullptr || document->EditView() == nullptr) return nullptr;
  document->EditView()->SetText(text);
  document->SetModifiedFlag(true);
  return document;
}
