/*
 * Runs and updates one target's commands by finding the range holding the id.
 */
#include "platform/Command.h"

bool CommandTarget::Execute(int id) const {
  const Handler* handler = Find(handlers_, id);
  if (handler == nullptr) return false;
  (*handler)(id);
  return true;
}

bool CommandTarget::Update(CommandUpdate& update) const {
  const Updater* updater = Find(updaters_, update.Id());
  // The gate closes only ids this target binds.
  const bool closed = gate_ && !gate_(update.Id()) && (updater != nullptr || HasHandler(update.Id()));
  if (updater != nullptr) (*updater)(update);
  if (closed) update.Enable(false);
  return updater != nullptr || closed;
}
