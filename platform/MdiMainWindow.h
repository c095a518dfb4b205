#pragma once

#include <QMainWindow>
#include <QPointer>

#include "platform/ChildFrame.h"
#include "platform/Command.h"
#include "platform/FrameHost.h"

class CommandRouter;
class QMdiArea;
class QMdiSubWindow;

// The main window of the multiple-document interface: a QMdiArea whose
// child frames are always maximised and have no system menu. The menu bar
// and the accelerators are those of the active child frame; commands are
// routed through the active frame's view, document and frame, then to the
// application target. The window's title is its own followed by the
// active frame's document title, as a maximised child frame adds it:
// "CorvanVX15.0.0 - [巡线1.rbt]".
class MdiMainWindow : public QMainWindow, public FrameHost {
  Q_OBJECT

 public:
  explicit MdiMainWindow(QWidget* parent = nullptr);
  ~MdiMainWindow() override;

  void SetApplicationTarget(const CommandTarget* target) { application_ = target; }

  void AddChildFrame(ChildFrame* frame) override;
  void RemoveChildFrame(ChildFrame* frame) override;
  void ActivateChildFrame(ChildFrame* frame) override;
  ChildFrame* ActiveChildFrame() const override { return active_; }
  CommandRouter& Router() override { return *router_; }
  void UpdateFrameTitle() override;

  // The window's own title, which the active document's title follows.
  void SetFrameTitle(const QString& title);

 protected:
  QMdiArea* MdiArea() const { return mdi_; }
  bool event(QEvent* event) override;

 private:
  void OnSubWindowActivated(QMdiSubWindow* window);
  void ShowFrameMenus(ChildFrame* frame);

  QMdiArea* mdi_;
  CommandRouter* router_;
  const CommandTarget* application_ = nullptr;
  QPointer<ChildFrame> active_;
  QString frameTitle_;
};

// "CorvanVX15.0.0 - [巡线1.rbt]", or the frame's title alone when no
// document is active.
QString MdiFrameTitle(const QString& frameTitle, const QString& documentTitle);
