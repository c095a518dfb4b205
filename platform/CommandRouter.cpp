/*
 * Owns one QAction per command id and asks the route for state. Every trigger, each idle tick and
 * each Execute recomputes state through StateOf, applies it to the action, and Execute runs the
 * command only if it is still enabled.
 */
#include "platform/CommandRouter.h"

#include <QAction>
#include <QWidget>

CommandRouter::CommandRouter(QWidget* owner, Route route) : QObject(owner), owner_(owner), route_(std::move(route)) {
  // The timer keeps every action's state current about every 200 ms.
  idle_.setInterval(kIdleUpdateMs);
  connect(&idle_, &QTimer::timeout, this, &CommandRouter::UpdateAll);
  idle_.start();
}

QAction* CommandRouter::Action(int id) {
  auto found = actions_.constFind(id);
  return found != actions_.constEnd() ? *found : Make(id, QString(), QString());
}

QAction* CommandRouter::Action(int id, const QString& statusTip, const QString& toolTip) {
  auto found = actions_.constFind(id);
  if (found == actions_.constEnd()) return Make(id, statusTip, toolTip);
  (*found)->setStatusTip(statusTip);
  (*found)->setToolTip(toolTip);
  return *found;
}

QAction* CommandRouter::Make(int id, const QString& statusTip, const QString& toolTip) {
  // Everything is set before the window holds the action: each change
  // after that is announced to every holder.
  auto* action = new QAction(owner_);
  action->setData(id);
  action->setShortcutContext(Qt::WindowShortcut);
  if (!statusTip.isEmpty()) action->setStatusTip(statusTip);
  if (!toolTip.isEmpty()) action->setToolTip(toolTip);
  // Triggers go through Execute, so a stale enabled action still checks the route.
  connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
  actions_.insert(id, action);
  // A new action starts with the route's current state.
  Apply(action, StateOf(id));
  owner_->addAction(action);
  return action;
}

CommandUpdate CommandRouter::StateOf(int id) const {
  CommandUpdate state(id);
  const auto route = route_();
  for (const CommandTarget* target : route) {
    // The first target whose Update had a say decides the state alone.
    if (target->Update(state)) return state;
  }
  bool handled = false;
  for (const CommandTarget* target : route) handled = handled || target->HasHandler(id);
  // With no say anywhere, the command is enabled only if some target handles it.
  state.Enable(handled);
  return state;
}

bool CommandRouter::Execute(int id) {
  const CommandUpdate state = StateOf(id);
  // Refreshing the action here corrects a state that changed since the last tick.
  if (auto found = actions_.constFind(id); found != actions_.constEnd()) Apply(*found, state);
  if (!state.Enabled()) return false;
  for (const CommandTarget* target : route_()) {
    if (target->Execute(id)) return true;
  }
  return false;
}

void CommandRouter::UpdateAll() {
  for (auto it = actions_.constBegin(); it != actions_.constEnd(); ++it) Apply(it.value(), StateOf(it.key()));
}

void CommandRouter::Apply(QAction* action, const CommandUpdate& state) {
  action->setEnabled(state.Enabled());
  action->setCheckable(state.CheckSet());
  if (state.CheckSet()) action->setChecked(state.Checked());
}

void CommandRouter::SetAccelerators(const QList<std::pair<int, QKeySequence>>& keys) {
  // Clearing first removes the keys of the previously active frame.
  for (QAction* action : std::as_const(actions_)) action->setShortcuts({});
  QHash<int, QList<QKeySequence>> byId;
  for (const auto& [id, key] : keys) byId[id].append(key);
  // Grouping lets one id take several keys; Action creates a missing action.
  for (auto it = byId.constBegin(); it != byId.constEnd(); ++it) Action(it.key())->setShortcuts(it.value());
}
