#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "fieldview/RobotBuilderModel.h"

class CCorvanListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// The robot builder's drawing area: the page's picture, drawn through the
// field model's painter into a back buffer, and the mouse.
class BuilderCanvas : public QWidget {
  Q_OBJECT

 public:
  BuilderCanvas(RobotBuilderModel& model, QWidget* parent);
  // Draws the page into the back buffer and shows it.
  void Redraw();
  const QImage& picture() const { return buffer_; }

 signals:
  // A press changed rows: the selected one, or every row.
  void RowsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  RobotBuilderModel& model_;
  QImage buffer_;
};

// 设置传感器: the page that covers the field view while the robots'
// sensor layouts are edited. Its lists and buttons stand in the right
// quarter; the drawing takes the rest.
class CMakeCar : public QWidget {
  Q_OBJECT

 public:
  explicit CMakeCar(QWidget* parent = nullptr);

  // Shows the page over the five layouts of the field view.
  void Open(std::array<CSensorCollectInfo, kMaxMainPrograms>* layouts, const ProgramList* programs);
  // 关闭 and Escape ask the view to leave the page.
  void SetLeave(std::function<void()> leave) { leave_ = std::move(leave); }
  // The folder in which 载入 and 保存 open their file dialogs.
  void SetFileFolder(QString folder) { fileFolder_ = std::move(folder); }

  RobotBuilderModel& model() { return model_; }
  BuilderCanvas* canvas() const { return canvas_; }
  CCorvanListCtrl* usedList() const { return used_; }
  CCorvanListCtrl* allList() const { return all_; }
  QCheckBox* selectAllBox() const { return selectAll_; }
  QComboBox* robotChoice() const { return robots_; }

  // Commands of the page's controls.
  void OnSelectRobot(int robot);
  void OnRestore();
  void OnLoadLayout();
  void OnSaveLayout();
  void OnShowAllSensors();
  void OnSelectAllSensors();
  // Double-click on a row: 传感器信息.
  void EditRow(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LayoutControls();
  void FillLists();
  void RefreshRow(int row);
  void RefreshAfterPress();
  void ShowChecks();
  void ShowSelection();
  void OnItemChanged(QTreeWidgetItem* item, bool inUsedList);
  void OnSelectionChanged(bool inUsedList);
  void Leave();

  RobotBuilderModel model_;
  std::function<void()> leave_;
  QString fileFolder_;
  bool syncing_ = false;

  BuilderCanvas* canvas_;
  QComboBox* robots_;
  QPushButton* save_;
  QPushButton* load_;
  QPushButton* restore_;
  QPushButton* showAll_;
  QPushButton* close_;
  QLabel* usedLabel_;
  QCheckBox* selectAll_;
  CCorvanListCtrl* used_;
  QLabel* allLabel_;
  CCorvanListCtrl* all_;
  QCheckBox* realAngle_;  // hidden
  QLineEdit* wheelBase_;  // hidden
};

// 传感器信息: one sensor's position and heading, or the robot's direction.
class CSensorInfoDlg : public QDialog {
  Q_OBJECT

 public:
  CSensorInfoDlg(RobotBuilderModel& model, int row, QWidget* parent = nullptr);
  void accept() override;

 private:
  RobotBuilderModel& model_;
  int row_;
  QLineEdit* x_;
  QLineEdit* y_;
  QLineEdit* angle_;
};
