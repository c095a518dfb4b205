/*
 * Builds a QMenu from the VariableMenu model and opens it below a link widget; the caller owns the
 * returned menu.
 */
#include "editor/VariablePopup.h"

#include "editor/LinkStatic.h"

std::unique_ptr<QMenu> MakeVariablePopup(const VariableMenu& menu, QObject* context,
                                         const std::function<void(int id)>& chosen) {
  auto popup = std::make_unique<QMenu>();
  for (const VariableMenuEntry& entry : menu.entries) {
    // A sub-menu made by addMenu belongs to the popup and is destroyed with it.
    QMenu* into = entry.submenu ? popup->addMenu(QString::fromStdString(entry.title)) : popup.get();
    for (const VariableMenuItem& item : entry.items) {
      QAction* action = into->addAction(QString::fromStdString(item.text));
      action->setData(item.id);
      // chosen is copied into the lambda, so it outlives the caller's reference. Because the
      // connection is tied to context, the lambda stops firing once context is destroyed.
      QObject::connect(action, &QAction::triggered, context, [chosen, id = item.id] { chosen(id); });
    }
  }
  return popup;
}

// The link's bottom-left corner is mapped to screen coordinates; exec blocks until an item is
// chosen or the menu is dismissed.
void PopUpBelow(QMenu& popup, const CWWWStatic& link) { popup.exec(link.mapToGlobal(link.rect().bottomLeft())); }
