#include "controls/CorvanMenu.h"

#include <QMenuBar>

void CCorvanMenu::ConvertToOwnerDraw(QMenuBar* bar) {
  // Items are at least 50 by 20 pixels; the text is centred.
  bar->setStyleSheet(QStringLiteral(
      "QMenuBar { background: rgb(58,114,152); border: 0px; }"
      "QMenuBar::item { background: rgb(58,114,152); color: rgb(180,196,206);"
      "  min-width: 34px; min-height: 20px; padding: 2px 8px; margin: 0px; }"
      "QMenuBar::item:selected { background: rgb(74,144,168); }"
      "QMenuBar::item:pressed { background: rgb(148,170,214); color: rgb(250,250,250); }"));
}
