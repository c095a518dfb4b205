/*
 * Edits one field object in a modal dialog. CModThing handles plain objects through seven numeric
 * rows and a colour. CModBezierThing handles Bezier walls and bands through a point table, a width
 * and a colour, with CSetPointDlg for single points. Each dialog keeps a model made from the
 * object and writes it back only when OK passes both number parsing and the model's own check. 删除
 * instead ends the dialog accepted with a delete flag. RunModifyObjectDialog picks the dialog by
 * kind and reports both outcomes.
 */
#include "fieldview/ModifyObjectDialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <string>

#include "field/Thing.h"
#include "fieldview/FieldDialogSupport.h"
#include "platform/ColourDialogs.h"
#include "platform/DialogTemplate.h"

namespace {

// The labels and edits of the seven rows, top to bottom.
constexpr int kLabelIds[ModifyThingModel::kRows] = {1035, 1036, 1043, 1099, 1037, 1038, 1041};
// Index r here and in kLabelIds is the model's row r, so edits_[r] shows values[r].
constexpr int kEditIds[ModifyThingModel::kRows] = {1009, 1010, 1024, 1011, 1012, 1014, 1015};
// Rows stand 18 units apart from y = 10: row 3 sits at y = 64.
constexpr int kRowPitch = 18;

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

// Every button is 14 units high; only the position, width and id vary.
QPushButton* AddButton(QDialog* dialog, const QString& caption, int x, int y, int width, int id) {
  return Place(new QPushButton(caption, dialog), x, y, width, 14, id);
}

}  // namespace

// ---- CModThing ----------------------------------------------------------------------

CModThing::CModThing(CThing& thing, float yOffset, QWidget* parent)
    : QDialog(parent), thing_(thing), model_(ModifyThingModel::FromThing(thing, yOffset)) {
  SetUpDialog(this, QStringLiteral("物体编辑"), 240, 152);
  for (int row = 0; row < ModifyThingModel::kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const int y = 10 + row * kRowPitch;
    labels_[r] = Place(new QLabel(Qt8(model_.labels()[r]), this), 10, y + 2, 74, 8, kLabelIds[r]);
    edits_[r] = Place(new QLineEdit(this), 86, y, 70, 12, kEditIds[r]);
    ShowFloat(edits_[r], model_.values[r]);
    labels_[r]->setVisible(model_.RowShown(row));
    edits_[r]->setVisible(model_.RowShown(row));
    // textEdited fires only on typing, not on ShowFloat's programmatic change, so updating the
    // coupled edit does not call this again.
    connect(edits_[r], &QLineEdit::textEdited, this, [this, row] { OnRadiusEdited(row); });
  }
  swatch_ = Place(new ColourSwatch(this), 172, 10, 56, 22, 1092);
  swatch_->SetColour(model_.colour);
  connect(AddButton(this, QStringLiteral("设置颜色"), 172, 38, 56, 1091), &QPushButton::clicked, this,
          &CModThing::OnChooseColour);
  connect(AddButton(this, QStringLiteral("删除"), 172, 58, 56, 1090), &QPushButton::clicked, this,
          &CModThing::OnDelete);
  AddOkButton(this, 175, 112);
  AddCancelButton(this, 175, 130);
}

// The edits are parsed into a copy, so a parse refusal leaves model_ untouched and the dialog
// open.
void CModThing::accept() {
  std::array<std::string, ModifyThingModel::kRows> texts;
  for (std::size_t r = 0; r < texts.size(); ++r) texts[r] = TextOf(edits_[r]);
  ModifyThingModel::Values values = model_.values;
  if (const auto refusal = ReadFloatEdits(texts, values)) {
    RefuseEdit(edits_[static_cast<std::size_t>(refusal->edit)], *refusal);
    return;
  }
  model_.values = values;
  // model_.values already holds the new numbers here; a refusal keeps the dialog open without
  // writing to the object.
  if (const auto refusal = model_.Refusal()) {
    RefuseInField(nullptr, *refusal);
    return;
  }
  model_.WriteTo(thing_);
  QDialog::accept();
}

// Deleting skips parsing and writing: the object keeps its old values, and the caller sees the
// flag.
void CModThing::OnDelete() {
  deleteRequested_ = true;
  QDialog::accept();
}

void CModThing::OnChooseColour() {
  if (const auto chosen = ColourDialogs().Choose(model_.colour)) {
    model_.colour = *chosen;
    swatch_->SetColour(model_.colour);
  }
}

// All seven edits must parse before the model is asked whether another row's radius follows the
// edited one.
void CModThing::OnRadiusEdited(int row) {
  // Typing goes on while an edit holds no number yet: nothing follows then.
  ModifyThingModel::Values current{};
  for (std::size_t r = 0; r < current.size(); ++r) {
    const auto value = ParseFloatField(TextOf(edits_[r]));
    if (!value) return;
    current[r] = *value;
  }
  if (const auto coupled = model_.CoupledRadius(row, current)) {
    ShowFloat(edits_[static_cast<std::size_t>(coupled->row)], coupled->value);
  }
}

// ---- CModBezierThing ----------------------------------------------------------------

CModBezierThing::CModBezierThing(CThing& thing, float yOffset, QWidget* parent)
    : QDialog(parent), thing_(thing), model_(BezierPointsModel::FromThing(thing, yOffset)) {
  SetUpDialog(this, QStringLiteral("物体编辑"), 262, 176);
  // Cells cannot be edited in place; points change only through CSetPointDlg.
  table_ = Place(new QTableWidget(0, 3, this), 7, 7, 166, 134, 1150);
  table_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("X"), QStringLiteral("Y")});
  table_->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table_->verticalHeader()->hide();
  table_->setShowGrid(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setDefaultSectionSize(18);
  table_->setColumnWidth(0, 40);
  table_->setColumnWidth(1, 90);
  table_->setColumnWidth(2, 90);
  for (int row = 0; row < static_cast<int>(model_.rows().size()); ++row) {
    table_->insertRow(row);
    FillRow(row);
  }
  connect(AddButton(this, QStringLiteral("添加点"), 180, 7, 74, 1159), &QPushButton::clicked, this,
          &CModBezierThing::OnAddPoint);
  connect(AddButton(this, QStringLiteral("修改点"), 180, 25, 74, 1095), &QPushButton::clicked, this,
          &CModBezierThing::OnModifyPoint);
  connect(AddButton(this, QStringLiteral("删除点"), 180, 43, 74, 1096), &QPushButton::clicked, this,
          &CModBezierThing::OnDeletePoint);
  swatch_ = Place(new ColourSwatch(this), 180, 68, 74, 20, 1092);
  swatch_->SetColour(model_.colour);
  connect(AddButton(this, QStringLiteral("设置颜色"), 180, 92, 74, 1160), &QPushButton::clicked, this,
          &CModBezierThing::OnChooseColour);
  connect(AddButton(this, QStringLiteral("删除"), 180, 110, 74, 1090), &QPushButton::clicked, this,
          &CModBezierThing::OnDelete);
  Place(new QLabel(QStringLiteral("宽度:"), this), 7, 150, 26, 8);
  width_ = Place(new QLineEdit(this), 34, 148, 60, 12, 1158);
  ShowFloat(width_, model_.width);
  AddOkButton(this, 146, 155);
  AddCancelButton(this, 204, 155);
}

// Replaces all three items of the row from the model's texts; used both for new rows and for rows
// whose point changed.
void CModBezierThing::FillRow(int row) {
  const BezierPointsModel::Row& texts = model_.rows()[static_cast<std::size_t>(row)];
  const std::string* columns[] = {&texts.number, &texts.x, &texts.y};
  for (int column = 0; column < 3; ++column) {
    auto* item = new QTableWidgetItem(QString::fromStdString(*columns[column]));
    item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    table_->setItem(row, column, item);
  }
}

// Single selection means at most one row; -1 when none is selected.
int CModBezierThing::SelectedRow() const {
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void CModBezierThing::OnAddPoint() {
  CSetPointDlg point(model_.AddPreset(), this);
  if (point.exec() != QDialog::Accepted) return;
  // The model takes the point first; its table row is then added last.
  model_.Append(point.point());
  const int row = table_->rowCount();
  table_->insertRow(row);
  FillRow(row);
}

void CModBezierThing::OnModifyPoint() {
  const int row = SelectedRow();
  if (row < 0) {
    RefusePlain(BezierPointsModel::kChooseToModify);
    return;
  }
  // The dialog opens on the selected point; cancelling changes neither model nor table.
  CSetPointDlg point(model_.PointAt(static_cast<std::size_t>(row)), this);
  if (point.exec() != QDialog::Accepted) return;
  model_.Replace(static_cast<std::size_t>(row), point.point());
  FillRow(row);
}

void CModBezierThing::OnDeletePoint() {
  const int row = SelectedRow();
  if (row < 0) {
    RefusePlain(BezierPointsModel::kChooseToDelete);
    return;
  }
  // Model and table lose the same row, so the later rows shift by one in both.
  model_.Erase(static_cast<std::size_t>(row));
  table_->removeRow(row);
}

void CModBezierThing::accept() {
  const std::string text = TextOf(width_);
  float width = model_.width;
  // The one width edit goes through the same parser as spans of length one.
  if (const auto refusal = ReadFloatEdits({&text, 1}, {&width, 1})) {
    RefuseEdit(width_, *refusal);
    return;
  }
  model_.width = width;
  if (const auto refusal = model_.Refusal()) {
    RefusePlain(*refusal);
    return;
  }
  model_.WriteTo(thing_);
  QDialog::accept();
}

void CModBezierThing::OnDelete() {
  // As in CModThing, a delete bypasses the width check and leaves the object unwritten.
  deleteRequested_ = true;
  QDialog::accept();
}

void CModBezierThing::OnChooseColour() {
  if (const auto chosen = ColourDialogs().Choose(model_.colour)) {
    model_.colour = *chosen;
    swatch_->SetColour(model_.colour);
  }
}

// ---- CSetPointDlg -----------------------------------------------------------------

CSetPointDlg::CSetPointDlg(Geometry::PointF point, QWidget* parent) : QDialog(parent), point_(point) {
  SetUpDialog(this, QStringLiteral("点坐标"), 170, 52);
  Place(new QLabel(QStringLiteral("X"), this), 14, 14, 16, 8);
  x_ = Place(new QLineEdit(this), 32, 12, 64, 12, 1009);
  Place(new QLabel(QStringLiteral("Y"), this), 14, 32, 16, 8);
  y_ = Place(new QLineEdit(this), 32, 30, 64, 12, 1010);
  ShowFloat(x_, point_.x);
  ShowFloat(y_, point_.y);
  AddOkButton(this, 110, 10);
  AddCancelButton(this, 110, 28);
}

void CSetPointDlg::accept() {
  const std::string texts[] = {TextOf(x_), TextOf(y_)};
  float values[] = {point_.x, point_.y};
  // point_ changes only when both edits parse; refusal->edit 0 means the X edit, anything else Y.
  if (const auto refusal = ReadFloatEdits(texts, values)) {
    RefuseEdit(refusal->edit == 0 ? x_ : y_, *refusal);
    return;
  }
  point_ = {values[0], values[1]};
  QDialog::accept();
}

// ---- the view's entry ----------------------------------------------------------------

PropertyDialogResult RunModifyObjectDialog(QWidget* parent, CThing& thing, float visibleHeight) {
  // Bezier walls and bands get the point dialog; every other kind gets the seven-row dialog.
  if (thing.m_kind == THING_BEZIER_WALL || thing.m_kind == THING_BEZIER_BAND) {
    CModBezierThing dialog(thing, visibleHeight, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Cancel gives {false, false}; delete gives {true, true}; OK gives {true, false} after the
    // object was written.
    return {accepted, accepted && dialog.deleteRequested()};
  }
  CModThing dialog(thing, visibleHeight, parent);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  return {accepted, accepted && dialog.deleteRequested()};
}
