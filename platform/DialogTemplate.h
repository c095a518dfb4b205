#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// The program's dialogs are laid out in dialog units of their 9-point CJK
// font: one unit is a quarter of the average character width across and
// an eighth of the character height down, 1.5 pixels either way.
inline constexpr double kDialogUnitPixels = 1.5;

QRect DialogUnits(int x, int y, int width, int height);

// Caption, font and the fixed client size (in dialog units) of a dialog.
void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height);

// Puts a control at its place in dialog units and names it by its control
// id (when not 0). Controls that show text (labels, links, check and radio
// boxes, combos, one-line edits) get at least the height their font needs,
// centred on the given rectangle, so that no text is clipped; a combo's
// template height, which counts its drop-down list, gives way to its own,
// centred on the template's selection field (12 units high), so that it
// shares the line of the labels beside it.
template <class Widget>
Widget* Place(Widget* widget, int x, int y, int width, int height, int id = 0);
void PlaceWidget(QWidget* widget, int x, int y, int width, int height, int id);

template <class Widget>
Widget* Place(Widget* widget, int x, int y, int width, int height, int id) {
  PlaceWidget(widget, x, y, width, height, id);
  return widget;
}

// The framework's OK (1, "确定", the default button) and Cancel (2, "取消").
QPushButton* AddOkButton(QDialog* dialog, int x, int y);
QPushButton* AddCancelButton(QDialog* dialog, int x, int y);
