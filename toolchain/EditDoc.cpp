#include "toolchain/EditDoc.h"

#include "platform/DocTemplate.h"
#include "platform/MessageService.h"
#include "resources/CommandIds.h"
#include "toolchain/MyEditView.h"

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
  file_ = SourceFile();
}

bool CEditDoc::Load(const Bytes& bytes) {
  CMyEditView* view = EditView();
  if (view == nullptr) return false;
  file_ = SourceFile(bytes);
  view->SetText(QString::fromStdU16String(file_.Text()));
  file_.TakeShownText(view->Text().toStdU16String());
  return true;
}

std::optional<Document::Bytes> CEditDoc::Store() {
  CMyEditView* view = EditView();
  if (view == nullptr) return std::nullopt;
  const std::u16string text = view->Text().toStdU16String();
  std::optional<Bytes> bytes = file_.Store(text);
  if (!bytes) {
    const QString name = GetPathName().isEmpty() ? GetTitle() : GetPathName();
    const auto answer = Messages().Ask(
        QStringLiteral("“%1”以 GBK 编码保存，其中有 GBK 无法保存的字符。\r\n\r\n是否改为以 UTF-8 编码保存？").arg(name),
        MessageService::Buttons::YesNo);
    if (answer != MessageService::Answer::Yes) return std::nullopt;
    bytes = file_.StoreAsUtf8(text);
  }
  stored_ = *bytes;
  return bytes;
}

bool CEditDoc::OnSaveDocument(const QString& path) {
  if (!Document::OnSaveDocument(path)) return false;
  // The next save starts from what is in the file now.
  const std::u16string shown = EditView() != nullptr ? EditView()->Text().toStdU16String() : std::u16string();
  file_ = SourceFile(stored_);
  file_.TakeShownText(shown);
  return true;
}

CEditDoc* OpenCodeEditor(DocTemplate& sourceTemplate, const QString& text) {
  auto* document = qobject_cast<CEditDoc*>(sourceTemplate.OpenDocumentFile(QString()));
  if (document == nullptr || document->EditView() == nullptr) return nullptr;
  document->EditView()->SetText(text);
  document->SetModifiedFlag(true);
  return document;
}
