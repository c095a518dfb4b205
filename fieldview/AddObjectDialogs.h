#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "field/ThingKinds.h"

class QButtonGroup;
class QTabWidget;

// The add dialogs of the field editor: a radio button per kind. OK gives
// the kind; the view then places objects of it with the mouse.

// 障碍物, 色带 and 传感源: the kinds of one group, the first chosen.
class AddKindDialog : public QDialog {
  Q_OBJECT

 public:
  std::int32_t ChosenKind() const;

 protected:
  AddKindDialog(ThingDialog group, QWidget* parent);

 private:
  ThingDialog group_;
  QButtonGroup* radios_;
};

class CEditWall : public AddKindDialog {
  Q_OBJECT
 public:
  explicit CEditWall(QWidget* parent = nullptr) : AddKindDialog(ThingDialog::Obstacle, parent) {}
};

class CEditRoad : public AddKindDialog {
  Q_OBJECT
 public:
  explicit CEditRoad(QWidget* parent = nullptr) : AddKindDialog(ThingDialog::Band, parent) {}
};

class CEditSensor : public AddKindDialog {
  Q_OBJECT
 public:
  explicit CEditSensor(QWidget* parent = nullptr) : AddKindDialog(ThingDialog::Source, parent) {}
};

// 添加: the kinds 0..15 on three tabs.
class CSetThing : public QDialog {
  Q_OBJECT

 public:
  explicit CSetThing(QWidget* parent = nullptr);

  // After OK: the kind to place.
  std::int32_t ChosenKind() const { return kind_; }
  void accept() override;

  // Shows the radios of one tab where its page lays them out.
  void ShowPage(int page);

 private:
  QTabWidget* tabs_;
  QButtonGroup* radios_;
  std::int32_t kind_ = 0;
};

// What the view's add commands call: the kind chosen, or nothing when
// cancelled.
std::optional<std::int32_t> RunAddKindDialog(QWidget* parent, ThingDialog group);
std::optional<std::int32_t> RunSetThingDialog(QWidget* parent);
