#pragma once

#include <QDialog>
#include <array>

#include "fieldview/BezierPointsModel.h"
#include "fieldview/FieldEditController.h"
#include "fieldview/ModifyThingModel.h"

class CThing;
class ColourSwatch;
class QLabel;
class QLineEdit;
class QTableWidget;

// 物体编辑 for every kind but the Bezier shapes.
class CModThing : public QDialog {
  Q_OBJECT

 public:
  // `yOffset`: the visible field height, centimetres.
  CModThing(CThing& thing, float yOffset, QWidget* parent = nullptr);

  bool deleteRequested() const { return deleteRequested_; }
  void accept() override;

 private:
  void OnDelete();
  void OnChooseColour();
  void OnRadiusEdited(int row);

  CThing& thing_;
  ModifyThingModel model_;
  std::array<QLabel*, ModifyThingModel::kRows> labels_{};
  std::array<QLineEdit*, ModifyThingModel::kRows> edits_{};
  ColourSwatch* swatch_;
  bool deleteRequested_ = false;
};

// 物体编辑 for the Bezier wall and band: the control points in a table.
class CModBezierThing : public QDialog {
  Q_OBJECT

 public:
  CModBezierThing(CThing& thing, float yOffset, QWidget* parent = nullptr);

  bool deleteRequested() const { return deleteRequested_; }
  void accept() override;

 private:
  void OnAddPoint();
  void OnModifyPoint();
  void OnDeletePoint();
  void OnDelete();
  void OnChooseColour();
  // The selected row, or -1.
  int SelectedRow() const;
  void FillRow(int row);

  CThing& thing_;
  BezierPointsModel model_;
  QTableWidget* table_;
  QLineEdit* width_;
  ColourSwatch* swatch_;
  bool deleteRequested_ = false;
};

// 点坐标: one point's x and y.
class CSetPointDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CSetPointDlg(Geometry::PointF point, QWidget* parent = nullptr);

  Geometry::PointF point() const { return point_; }
  void accept() override;

 private:
  Geometry::PointF point_;
  QLineEdit* x_;
  QLineEdit* y_;
};

// What the view's modify command calls once it has pushed its undo
// snapshot and drawn the object's reference marks: the Bezier dialog for
// kinds 20 and 21, the other for every other kind. `visibleHeight` is the
// visible field height in centimetres, from which y values are shown.
// Cancel changes nothing; OK has written the values into the object,
// unless the user asked to delete it, which the view then does.
PropertyDialogResult RunModifyObjectDialog(QWidget* parent, CThing& thing, float visibleHeight);
