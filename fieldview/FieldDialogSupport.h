#pragma once

#include <QFrame>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "fieldview/EditReading.h"

class QLineEdit;
class QWidget;

// What the field editor's dialogs share: their refusal box, number edits
// and colour swatches.

inline QString Qt8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A refusal of the field editor's dialogs: a box captioned "提示" with an
// OK button and no icon; the control (when given) takes the focus. False.
bool RefuseInField(QWidget* control, std::string_view text);
// A number edit refused by the framework's data exchange: its box, with
// the application's title and the warning icon, the edit focused with its
// text selected. False.
bool RefuseEdit(QLineEdit* edit, const EditRefusal& refusal);
// A plain box with the application's title and an OK button. False.
bool RefusePlain(std::string_view text);

// A number edit showing six significant digits.
void ShowFloat(QLineEdit* edit, float value);

// A static filled with a colour (0x00BBGGRR), framed like a sunken static.
class ColourSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit ColourSwatch(QWidget* parent = nullptr);
  void SetColour(std::uint32_t colour);
  std::uint32_t colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t colour_ = 0;
};
