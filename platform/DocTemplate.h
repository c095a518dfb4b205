#pragma once

#include <QString>
#include <functional>
#include <vector>

class ChildFrame;
class Document;
class FrameHost;
class View;

// Creates documents of one type with their frames and views, and matches
// file extensions. The document string has the program's seven fields:
// window title, document name, new-file name, filter name, extension, file
// type id, file type name ("编程\n\n\n程序图文件(*.rbt)\n.rbt\n\n").
class DocTemplate {
 public:
  struct Factories {
    std::function<Document*()> document;
    std::function<ChildFrame*()> frame;
    std::function<View*(Document*)> view;
  };
  enum DocString { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

  DocTemplate(QString docString, Factories factories, FrameHost* host);
  ~DocTemplate();
  DocTemplate(const DocTemplate&) = delete;
  DocTemplate& operator=(const DocTemplate&) = delete;

  QString GetDocString(DocString index) const;
  // The open-dialog filter "程序图文件(*.rbt)|*.rbt||".
  QString Filter() const;
  // The extension without its dot ("rbt").
  QString Extension() const;
  bool MatchesExtension(const QString& path) const;

  // A new document (empty path) or the file opened, each in a new frame with
  // its views; null when creating or opening failed (nothing is left over).
  Document* OpenDocumentFile(const QString& path);
  View* CreateView(Document* document) const { return factories_.view(document); }

  const std::vector<Document*>& Documents() const { return documents_; }
  Document* FirstDocument() const { return documents_.empty() ? nullptr : documents_.front(); }
  void SetDefaultTitle(Document* document) const;
  void CloseAllDocuments();

 private:
  friend class Document;
  void RemoveDocument(Document* document);

  QString docString_;
  Factories factories_;
  FrameHost* host_;
  std::vector<Document*> documents_;
};

// The title of a document that has no file yet.
QString UntitledTitle();
