#include "platform/Command.h"

bool CommandTarget::Execute(int id) const {
  const Handler* handler = Find(handlers_, id);
  if (handler == nullptr) return false;
  (*handler)(id);
  return true;
}

bool CommandTarget::Update(CommandUpdate& update) const {
  const Updater* updater = Find(updaters_, update.Id());
  if (updater == nullptr) return false;
  (*updater)(update);
  return true;
}
