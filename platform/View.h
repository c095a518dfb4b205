#pragma once

#include <QWidget>

#include "platform/Command.h"

class ChildFrame;
class Document;

// A view shows one document inside a child frame.
class View : public QWidget, public CommandTarget {
  Q_OBJECT

 public:
  explicit View(Document* document, QWidget* parent = nullptr);
  ~View() override;

  Document* GetDocument() const { return document_; }
  // The child frame that holds the view.
  ChildFrame* GetParentFrame() const;

  // Once, after the document was created or opened.
  virtual void OnInitialUpdate() { OnUpdate(nullptr); }
  // When the document changed (UpdateAllViews).
  virtual void OnUpdate(View* /*sender*/) {}

 private:
  friend class Document;
  Document* document_;
};
