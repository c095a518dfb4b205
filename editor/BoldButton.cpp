/*
 * Constructs the button, then gives it a font that sets only the bold weight.
 */
#include "editor/BoldButton.h"

CBoldBtn::CBoldBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  QFont bold;
  bold.setWeight(QFont::Bold);
  setFont(bold);
}
