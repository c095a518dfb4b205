#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/Command.h"

class QAction;
class QWidget;

// One QAction per command id, shared by every menu and toolbar that offers
// the command. A trigger runs the first handler along the route (active
// view, its document, its frame, the application). Update handlers along
// the same route set enabled and checked state when a menu opens and on a
// short idle timer; a command that no update handler serves is enabled
// exactly when some target on the route handles it.
class CommandRouter : public QObject {
  Q_OBJECT

 public:
  using Route = std::function<std::vector<const CommandTarget*>()>;

  // Actions are added to `owner` so that their shortcuts work in its window.
  CommandRouter(QWidget* owner, Route route);

  QAction* Action(int id);
  // The action with its status-bar prompt and tool tip. A new action gets
  // them before any menu, toolbar or window holds it, so that nobody is
  // told of the change.
  QAction* Action(int id, const QString& statusTip, const QString& toolTip);
  // Runs the command when it is enabled now; false when disabled or unhandled.
  bool Execute(int id);
  // The state the route gives the command now.
  CommandUpdate StateOf(int id) const;
  void UpdateAll();

  // Accelerators follow the active frame: every shortcut is replaced.
  void SetAccelerators(const QList<std::pair<int, QKeySequence>>& keys);

  static constexpr int kIdleUpdateMs = 200;

 private:
  QAction* Make(int id, const QString& statusTip, const QString& toolTip);
  void Apply(QAction* action, const CommandUpdate& state);

  QWidget* owner_;
  Route route_;
  QHash<int, QAction*> actions_;
  QTimer idle_;
};
