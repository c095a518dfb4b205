/*
 * Splits the newline-separated document string into its fields for filters and extension matching,
 * and builds documents with their frames through the factories. Each document it makes goes into
 * documents_ before its frame is created. It leaves the list through RemoveDocument, which
 * Document::OnCloseDocument calls. The destructor deletes whatever documents are still listed,
 * after cutting each one's link back to the template.
 */
#include "platform/DocTemplate.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/ChildFrame.h"
#include "platform/Document.h"
#include "platform/FrameHost.h"
#include "platform/View.h"

QString UntitledTitle() { return QStringLiteral("无标题"); }

DocTemplate::DocTemplate(QString docString, Factories factories, FrameHost* host)
    : docString_(std::move(docString)), factories_(std::move(factories)), host_(host) {}

DocTemplate::~DocTemplate() {
  // Documents still open when the program ends go with their template.
  for (Document* document : documents_) {
    document->template_ = nullptr;
    delete document;
  }
}

QString DocTemplate::GetDocString(DocString index) const {
  // value() gives an empty string for a missing field. For "编程\n\n\n程序图文件(*.rbt)\n.rbt\n\n", the
  // split has seven fields and FilterExt (4) is ".rbt".
  return docString_.split(QLatin1Char('\n')).value(index);
}

QString DocTemplate::Filter() const {
  const QString ext = GetDocString(FilterExt);
  // "程序图文件(*.rbt)" and ".rbt" give "程序图文件(*.rbt)|*.rbt||".
  return GetDocString(FilterName) + QStringLiteral("|*") + ext + QStringLiteral("||");
}

// mid(1) drops the leading dot, so ".rbt" becomes "rbt"; an empty field stays empty.
QString DocTemplate::Extension() const { return GetDocString(FilterExt).mid(1); }

bool DocTemplate::MatchesExtension(const QString& path) const {
  const QString ext = GetDocString(FilterExt);
  // Without the emptiness check, endsWith("") would be true for every path.
  return !ext.isEmpty() && path.endsWith(ext, Qt::CaseInsensitive);
}

void DocTemplate::SetDefaultTitle(Document* document) const { document->SetTitle(UntitledTitle()); }

Document* DocTemplate::OpenDocumentFile(const QString& path) {
  Document* document = factories_.document();
  document->template_ = this;
  documents_.push_back(document);
  ChildFrame* frame = factories_.frame();
  host_->AddChildFrame(frame);
  // The document is already listed and the frame already added to the host, so the failure path
  // below can take both down again.
  bool ok = frame->Create(document, host_);
  if (ok) {
    if (path.isEmpty()) {
      SetDefaultTitle(document);
      ok = document->OnNewDocument();
    } else {
      ok = document->OnOpenDocument(path);
      if (ok) document->SetPathName(path);
    }
  }
  // OnCloseDocument clears the contents, unlists the document and schedules its deletion.
  if (!ok) {
    document->OnCloseDocument();
    host_->RemoveChildFrame(frame);  // when it never got a view
    return nullptr;
  }
  frame->OnUpdateFrameTitle();
  // Views get their initial update only after the title is set, and before the frame is activated.
  for (View* view : document->Views()) view->OnInitialUpdate();
  frame->ActivateFrame();
  return document;
}

void DocTemplate::CloseAllDocuments() {
  // This is a copy, because each OnCloseDocument erases its document from documents_ through
  // RemoveDocument.
  const std::vector<Document*> documents = documents_;
  for (Document* document : documents) document->OnCloseDocument();
}

void DocTemplate::RemoveDocument(Document* document) {
  documents_.erase(std::remove(documents_.begin(), documents_.end(), document), documents_.end());
  document->template_ = nullptr;
}
