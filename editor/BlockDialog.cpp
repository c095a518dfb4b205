/*
 * OK closes the dialog only when the subclass's ReadControls accepts every value; Refuse warns,
 * focuses the control, selects line-edit text, returns false.
 */
#include "editor/BlockDialog.h"

#include <QLineEdit>

#include "platform/MessageService.h"

void BlockDialog::accept() {
  if (ReadControls()) QDialog::accept();
}

bool BlockDialog::Refuse(QWidget* control, const std::string& message) {
  Messages().Show({QString::fromStdString(message), MessageService::Icon::Warning, MessageService::Buttons::Ok});
  if (control != nullptr) {
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  }
  return false;
}
