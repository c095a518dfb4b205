#pragma once

#include <QString>
#include <memory>

#include "editor/BlockDialog.h"
#include "editor/DisplayDialogModels.h"
#include "editor/VariableMenu.h"

class CWWWStatic;
class QButtonGroup;
class QComboBox;
class QMenu;

// The LED display: the variable shown, picked from the variable menu that
// the link opens (in the earlier release from a combo of every variable),
// and the output port.
class CViewVar : public BlockDialog {
  Q_OBJECT

 public:
  CViewVar(const CBlock& block, QWidget* parent);
  ~CViewVar() override;
  void WriteTo(CBlock& block) const override;

  // A command of the variable menu: the link shows its name and the slot
  // becomes the variable shown.
  void OnVariableChosen(int id);
  QMenu* VariableMenuWidget() const { return menu_.get(); }

 protected:
  // For the LCD display, which adds its back-light radios.
  CViewVar(const CBlock& block, QWidget* parent, const QString& caption, int height);
  bool ReadControls() override;

  LedDisplayModel model_;  // the variable's slot and the port

 private:
  void OnLinkClicked();

  VariableMenu variables_;
  std::unique_ptr<QMenu> menu_;
  CWWWStatic* link_;
  QComboBox* allVariables_;
  QComboBox* port_;
};

// The LCD display: as the LED display, with the back-light level.
class CViewVar1 : public CViewVar {
  Q_OBJECT

 public:
  CViewVar1(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override;

 protected:
  bool ReadControls() override;

 private:
  LcdDisplayModel lcd_;  // its back-light level
  QButtonGroup* backlight_;
};
