#pragma once

#include <QMenu>
#include <functional>
#include <memory>

#include "editor/VariableMenu.h"

class CWWWStatic;

// The variable menu as a pop-up: every item reports its command id.
std::unique_ptr<QMenu> MakeVariablePopup(const VariableMenu& menu, QObject* context,
                                         const std::function<void(int id)>& chosen);

// Opens the pop-up with its top left corner at the link's lower left corner.
void PopUpBelow(QMenu& popup, const CWWWStatic& link);
