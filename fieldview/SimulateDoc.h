#pragma once

#include "field/FieldFile.h"
#include "platform/Document.h"

class CSimulateView;
class FieldDocumentSite;

// The document of the field template (".map"). It keeps no field of its
// own: its view works on the program document's thirteen field lists,
// bound on every new and open, and a ".map" file is read into them and
// written from them.
class CSimulateDoc : public Document {
  Q_OBJECT

 public:
  explicit CSimulateDoc(FieldDocumentSite& site);

  FieldDocumentSite& Site() const { return site_; }
  CSimulateView* View() const;

  bool OnNewDocument() override;
  // False when the file cannot be read (the field stays as it was) or does
  // not load (LoadFailed: the field is left empty).
  bool OnOpenDocument(const QString& path) override;
  // Whether the last open read the file and failed to load it, leaving an
  // empty field.
  bool LoadFailed() const { return m_bLoadFailed; }
  // While a run loop is active the document stays open: the run is asked
  // to stop and the field window is left once the loop has ended.
  void OnCloseDocument() override;
  bool RunLoopActive() const;
  // A save under a new name, whichever command asked for it, puts that
  // name first among the recent fields and writes the list.
  bool DoSave(const QString& path, bool replace = true) override;
  // Writes the recent field list file ("保存失败" when it cannot be
  // written) and shows the list in the field frame's menu.
  void SaveRecentFieldList();
  // The field file's folder; for an untitled field the program's.
  QString DialogFolder() const override;

 protected:
  FileKind ContentKind() const override;
  bool Load(const Bytes& bytes) override;
  // Reported as a file that is no field, and the field left empty.
  void RefuseFile(const QString& path) override;
  std::optional<Bytes> Store() override;

 private:
  // Points the view at the program document's lists and programs.
  void BindFieldLists();

  // The field lists of the bound view; null without a view.
  FieldObjectLists* Field() const;
  // Reports a field that did not load and leaves the field empty and not
  // modified.
  void FailLoad(FieldLoadResult result);

  FieldDocumentSite& site_;
  bool m_bLoadFailed = false;
};
