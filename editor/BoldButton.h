#pragma once

#include <QPushButton>

// A push button whose caption is drawn in the bold weight of its font (the
// token buttons of the condition and assignment editors). Only the weight
// is its own: family and size still come from the dialog.
class CBoldBtn : public QPushButton {
  Q_OBJECT

 public:
  CBoldBtn(const QString& caption, QWidget* parent);
};
