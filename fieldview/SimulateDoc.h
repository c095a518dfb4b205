#pragma once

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
  bool OnOpenDocument(const QString& path) override;
  // While a run loop is active the document stays open: the run is asked
  // to stop and the field window is left once the loop has ended.
  void OnCloseDocument() override;
  bool RunLoopActive() const;
  // A save under a new name puts that name first among the recent fields.
  bool DoSave(const QString& path, bool replace = true) override;
  // The field file's folder; for an untitled field the program's.
  QString DialogFolder() const override;

 protected:
  bool Load(const Bytes& bytes) override;
  std::optional<Bytes> Store() override;

 private:
  // Points the view at the program document's lists and programs.
  void BindFieldLists();

  FieldDocumentSite& site_;
};
