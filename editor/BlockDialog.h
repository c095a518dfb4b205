#pragma once

#include <QDialog>
#include <string>

#include "program/Block.h"

// A block's property dialog. It holds the members copied from the block,
// shows them in its controls, reads them back when OK is pressed and
// writes them into a block; it keeps no link to the block itself.
class BlockDialog : public QDialog {
  Q_OBJECT

 public:
  // OK: the controls are read into the members; a refused value keeps the
  // dialog open.
  void accept() override;

  // The members into the block (after OK).
  virtual void WriteTo(CBlock& block) const = 0;

 protected:
  explicit BlockDialog(QWidget* parent) : QDialog(parent) {}

  // False when a value is refused (the refusal already shown).
  virtual bool ReadControls() = 0;

  // Shows the refusal and gives the control the focus; always false.
  bool Refuse(QWidget* control, const std::string& message);
};
