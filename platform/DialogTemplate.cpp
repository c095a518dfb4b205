#include "platform/DialogTemplate.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>
#include <cmath>

namespace {

constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
// A combo box's selection field in the templates, whose height counts the
// drop-down list: its line of text (8 units) and 2 above and below. The
// templates put the labels beside it 2 units lower, on that line.
constexpr int kComboFieldHeight = 12;

int Pixels(int units) { return static_cast<int>(std::lround(units * kDialogUnitPixels)); }

// Text that must not be clipped: labels, links, check and radio boxes,
// combos and one-line edits. Buttons, group boxes and lists keep their
// template size.
bool GrowsToItsText(const QWidget* widget) {
  return qobject_cast<const QPushButton*>(widget) == nullptr && qobject_cast<const QGroupBox*>(widget) == nullptr &&
         qobject_cast<const QAbstractScrollArea*>(widget) == nullptr;
}

}  // namespace

QRect DialogUnits(int x, int y, int width, int height) {
  return {Pixels(x), Pixels(y), Pixels(width), Pixels(height)};
}

void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height) {
  dialog->setWindowTitle(caption);
  dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(12);
  dialog->setFont(font);
  dialog->setFixedSize(Pixels(width), Pixels(height));
}

void PlaceWidget(QWidget* widget, int x, int y, int width, int height, int id) {
  const bool combo = qobject_cast<QComboBox*>(widget) != nullptr;
  // A combo's template height counts its drop-down list: it takes its own
  // height, centred on its selection field.
  QRect rect = DialogUnits(x, y, width, combo ? kComboFieldHeight : height);
  if (GrowsToItsText(widget)) {
    const int needed = widget->sizeHint().height();
    if (rect.height() < needed || combo) rect = QRect(rect.left(), rect.center().y() - needed / 2, rect.width(), needed);
  }
  widget->setGeometry(rect);
  if (id != 0) widget->setObjectName(QString::number(id));
}

QPushButton* AddOkButton(QDialog* dialog, int x, int y) {
  auto* ok = Place(new QPushButton(QStringLiteral("确定"), dialog), x, y, kButtonWidth, kButtonHeight, 1);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

QPushButton* AddCancelButton(QDialog* dialog, int x, int y) {
  auto* cancel = Place(new QPushButton(QStringLiteral("取消"), dialog), x, y, kButtonWidth, kButtonHeight, 2);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return cancel;
}
