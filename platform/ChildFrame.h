#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <span>
#include <utility>

#include "platform/Command.h"

class CommandRouter;
class Document;
class DocTemplate;
class FrameHost;
class QMenu;
class View;

// One row of a menu table: a command with its caption, a separator, a
// submenu start (id kSubmenu, caption the title) or a submenu end.
struct MenuEntry {
  static constexpr int kSeparator = 0;
  static constexpr int kSubmenu = -1;
  static constexpr int kEnd = -2;
  int id;
  const char* caption;
};

using Accelerators = QList<std::pair<int, QKeySequence>>;

// A child frame of the main window: a QMainWindow of its own inside the MDI
// area, always maximised and without a system menu, carrying its toolbars,
// status bar and dock widgets. It offers its menus and accelerators to the
// main window while it is active.
class ChildFrame : public QMainWindow, public CommandTarget {
  Q_OBJECT

 public:
  ChildFrame();

  // Builds the frame's bars (OnCreate) and views (OnCreateClient).
  bool Create(Document* document, FrameHost* host);

  View* GetActiveView() const { return activeView_; }
  void SetActiveView(View* view) { activeView_ = view; }
  Document* GetActiveDocument() const;
  FrameHost* Host() const { return host_; }

  // Brings the frame forward (maximised).
  virtual void ActivateFrame();
  // Called by the host when the frame becomes or stops being the active one.
  virtual void OnMDIActivate(bool active) { (void)active; }
  // The frame takes its document's title, and the main window with it.
  void OnUpdateFrameTitle();

  const QList<QMenu*>& Menus() const { return menus_; }
  const Accelerators& GetAccelerators() const { return accelerators_; }
  // Sets the shared actions' captions and status prompts to this frame's.
  void ApplyCaptions(CommandRouter& router) const;

 protected:
  virtual bool OnCreate() { return true; }
  // Default: one view of the template as the central widget.
  virtual bool OnCreateClient(Document* document);

  // Builds the frame's menus (Menus()) from a table.
  void BuildMenus(std::span<const MenuEntry> table);
  void SetAccelerators(Accelerators keys) { accelerators_ = std::move(keys); }
  // Replaces the items of a submenu with one command per caption, ids from
  // firstId; the captions are kept for ApplyCaptions.
  void FillSubmenu(QMenu* submenu, int firstId, const QStringList& captions);
  CommandRouter& Router() const;

 private:
  FrameHost* host_ = nullptr;
  View* activeView_ = nullptr;
  QList<QMenu*> menus_;
  QList<std::pair<int, QString>> captions_;
  Accelerators accelerators_;
};
