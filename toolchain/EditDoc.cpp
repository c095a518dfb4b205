/*
 * Keeps a C source document's file bytes in a SourceFile beside the text held by its CMyEditView.
 * Load parses the bytes and shows their text. Store turns the view's text back into bytes in the
 * file's encoding, falling back to UTF-8 only when the user agrees. stored_ keeps what Store last
 * returned, and OnSaveDocument rebuilds the SourceFile from it after a successful save.
 */
#include "toolchain/EditDoc.h"

#include <algorithm>
#include <vector>

#include "platform/DocTemplate.h"
#include "platform/MessageService.h"
#include "resources/CommandIds.h"
#include "toolchain/MyEditView.h"

namespace {

// The question before a file goes from GBK to UTF-8; bytes that form no
// character cannot go along, and the learner is told where they are
// before anything is written (a few lines of them, a few bytes each).
QString Utf8Question(const QString& name, const std::vector<UnreadableBytes>& unreadable) {
  constexpr std::size_t kLinesShown = 5;
  constexpr std::size_t kBytesShown = 8;
  // The opening line names the file: its path, or its title when it has no path yet.
  QString question = QStringLiteral("“%1”以 GBK 编码保存，其中有 GBK 无法保存的字符。\r\n\r\n").arg(name);
  if (!unreadable.empty()) {
    question += QStringLiteral("以下字节不成字符，以 UTF-8 保存时将写成“\uFFFD”：\r\n");
    for (std::size_t i = 0; i < std::min(unreadable.size(), kLinesShown); ++i) {
      const std::string& bytes = unreadable[i].bytes;
      // Each line shows at most eight bytes as spaced upper-case hex, with an ellipsis after
      // longer runs; a run of bytes 0x81 0x20 shows as "81 20".
      const QByteArray shown = QByteArray::fromStdString(bytes.substr(0, kBytesShown)).toHex(' ').toUpper();
      question += QStringLiteral("第 %1 行：%2%3\r\n")
                      .arg(unreadable[i].line)
                      .arg(QString::fromLatin1(shown), bytes.size() > kBytesShown ? QStringLiteral(" …") : QString());
    }
    // With seven such lines, five are listed and then "……共 7 行" gives the total.
    if (unreadable.size() > kLinesShown) question += QStringLiteral("……共 %1 行\r\n").arg(unreadable.size());
    question += QStringLiteral("\r\n");
  }
  return question + QStringLiteral("是否改为以 UTF-8 编码保存？");
}

}  // namespace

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
  // The box's own text after SetText's CR LF to LF change is handed back, so later stores compare
  // against what is really shown.
  file_.TakeShownText(view->Text().toStdU16String());
  return true;
}

std::optional<Document::Bytes> CEditDoc::Store() {
  CMyEditView* view = EditView();
  if (view == nullptr) return std::nullopt;
  const std::u16string text = view->Text().toStdU16String();
  std::optional<Bytes> bytes = file_.Store(text);
  // No bytes means the text holds a character that the file's encoding cannot hold.
  if (!bytes) {
    const QString name = GetPathName().isEmpty() ? GetTitle() : GetPathName();
    Utf8Conversion conversion = file_.StoreAsUtf8(text);
    const auto answer = Messages().Ask(Utf8Question(name, conversion.unreadable), MessageService::Buttons::YesNo);
    // Any answer but Yes ends the save with nothing written.
    if (answer != MessageService::Answer::Yes) return std::nullopt;
    bytes = std::move(conversion.bytes);
  }
  // Kept for OnSaveDocument, which rebuilds the file from exactly these bytes.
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
  // An empty path asks the template for a new untitled document.
  auto* document = qobject_cast<CEditDoc*>(sourceTemplate.OpenDocumentFile(QString()));
  if (document == nullptr || document->EditView() == nullptr) return nullptr;
  document->EditView()->SetText(text);
  // Marked modified, so closing the editor asks whether to save the text.
  document->SetModifiedFlag(true);
  return document;
}
