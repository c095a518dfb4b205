#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Command.h"
#include "program/FileKind.h"

class DocTemplate;
class View;

// A document: its path, its title ("无标题" when new), its modified flag and
// its views. Subclasses load and store their content; the base offers new,
// open, save, save-as and the save-changes prompt.
class Document : public QObject, public CommandTarget {
  Q_OBJECT

 public:
  using Bytes = std::vector<std::uint8_t>;

  Document() = default;
  ~Document() override;

  DocTemplate* GetDocTemplate() const { return template_; }
  const QString& GetPathName() const { return path_; }
  const QString& GetTitle() const { return title_; }
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  // Sets the title, which the document's frames and the main window show.
  void SetTitle(const QString& title);
  // Sets the path and takes the file name as the title.
  void SetPathName(const QString& path);

  const std::vector<View*>& Views() const { return views_; }
  View* FirstView() const { return views_.empty() ? nullptr : views_.front(); }
  void UpdateAllViews(View* sender = nullptr);

  // Clears the path and the content; false stops the new document.
  virtual bool OnNewDocument();
  // Reads the file; false when it cannot be opened or read, or is refused
  // as none of the document's kind (ContentKind). A file that cannot be
  // read leaves the document as it was, with the framework's report.
  virtual bool OnOpenDocument(const QString& path);
  // Writes the file atomically; false when it cannot be written.
  virtual bool OnSaveDocument(const QString& path);
  // Closes every frame of the document and deletes it.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}

  // Asks "save changes?" for a modified document: Yes saves, No drops the
  // changes, Cancel (or a failed save) returns false.
  virtual bool SaveModified();
  // Saves under `path`, or asks for a name when it is empty; with `replace`
  // the document takes the new path. False when cancelled or failed.
  virtual bool DoSave(const QString& path, bool replace = true);
  virtual bool DoFileSave();
  // The folder the document's file dialogs open in; empty leaves it to the
  // dialog.
  virtual QString DialogFolder() const { return {}; }

 protected:
  // The files the document reads: one that is none of the kind, or far
  // larger than one could be, is refused before it is read whole
  // (program/FileKind.h). Documents that read their files themselves
  // override OnOpenDocument instead.
  virtual FileKind ContentKind() const = 0;
  // The document's content from the file's bytes; false for bytes the
  // document cannot read.
  virtual bool Load(const Bytes& bytes) {
    (void)bytes;
    return false;
  }
  // A file refused as none of the document's kind: by default reported as
  // one that cannot be read, and the document stays as it was.
  virtual void RefuseFile(const QString& path);
  // "无法打开文件“%1”。", the framework's report of a file it cannot read.
  static void ReportUnreadable(const QString& path);
  // The bytes to write, or nothing when the content cannot be stored.
  virtual std::optional<Bytes> Store() { return std::nullopt; }

 private:
  friend class DocTemplate;
  friend class View;

  DocTemplate* template_ = nullptr;
  QString path_;
  QString title_;
  bool modified_ = false;
  std::vector<View*> views_;
};
