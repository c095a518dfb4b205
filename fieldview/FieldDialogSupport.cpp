/*
 * Shows the field dialogs' refusal boxes through the message service and moves the focus to the
 * refused control. Each refusal returns false, which a validating caller can pass straight on.
 * Also paints the colour swatches.
 */
#include "fieldview/FieldDialogSupport.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/ColourDialogs.h"
#include "platform/MessageService.h"

namespace {

const QString kCaption = QStringLiteral("提示");

}  // namespace

bool RefuseInField(QWidget* control, std::string_view text) {
  Messages().Show({Qt8(text), MessageService::Icon::None, MessageService::Buttons::Ok, kCaption});
  if (control != nullptr) control->setFocus();
  return false;
}

bool RefuseEdit(QLineEdit* edit, const EditRefusal& refusal) {
  Messages().Show({Qt8(refusal.text), MessageService::Icon::Warning, MessageService::Buttons::Ok});
  // A null edit still gets its box; only the focus and the selection of its text are skipped.
  if (edit != nullptr) {
    edit->setFocus();
    edit->selectAll();
  }
  return false;
}

bool RefusePlain(std::string_view text) {
  Messages().Inform(Qt8(text));
  return false;
}

void ShowFloat(QLineEdit* edit, float value) { edit->setText(Qt8(FloatText(value))); }

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
}

void ColourSwatch::SetColour(std::uint32_t colour) {
  colour_ = colour;
  update();
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The contents are filled first, and the frame then paints its own border around them.
  painter.fillRect(contentsRect(), ColourOf(colour_));
  painter.end();
  QFrame::paintEvent(event);
}
