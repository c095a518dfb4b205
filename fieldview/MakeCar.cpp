/*
 * Shows a sensor-layout page: a drawing canvas beside a column of controls, all working on one
 * RobotBuilderModel. Every user action is first passed to the model; the page then rereads the
 * list texts, check states and selection from the model and redraws the canvas. BuilderCanvas
 * paints the model into an image buffer, sends presses and moves to the model, and emits
 * RowsChanged so the page can refresh texts. The syncing_ flag and the signal blockers stop list
 * refills from echoing back into the model. Open must run before anything else, because it hands
 * the model its layouts and programs.
 */
#include "fieldview/MakeCar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "controls/CorvanListCtrl.h"
#include "fieldview/FieldDialogSupport.h"
#include "fieldview/FieldImageSet.h"
#include "fieldview/QtFieldPainter.h"
#include "fieldview/RobotBuilderDrawing.h"
#include "platform/DialogNumbers.h"
#include "platform/DialogTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "program/Release.h"

namespace {

constexpr int kButtonHeight = 26;
constexpr int kLabelHeight = 20;
constexpr int kGap = 4;
constexpr int kNameWidth = 100;
constexpr int kValueWidth = 60;
const QColor kUsedRowBackground(255, 206, 241);

QString LayoutFilter() { return QStringLiteral("传感器数据(*.sdd)|*.sdd||"); }

// The page draws none of the field's pictures.
const FieldImageSet& NoImages() {
  // Built once from an empty QString and shared by every canvas.
  static const FieldImageSet images{QString()};
  return images;
}

PixelPoint PixelOf(const QPointF& p) {
  // This floors rather than truncates, so a point at x -0.5 maps to pixel -1, not 0.
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// The earlier release lists the sensors in two plain list boxes, both always
// shown: names only, no columns, no check boxes.
bool PlainLists() { return ActiveRelease().release == Release::Earlier; }

// Each item stores its model row in column 0's UserRole. A null item gives -1, which EditRow
// ignores and which the Select calls receive as "none".
int RowOf(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : -1; }

CCorvanListCtrl* MakeSensorList(QWidget* parent, int id) {
  auto* list = new CCorvanListCtrl(parent);
  // The id becomes the object name as decimal text.
  list->setObjectName(QString::number(id));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The plain form stops here with one header-less column, and its items get no check boxes.
  if (PlainLists()) {
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    return list;
  }
  list->setHeaderLabels({QStringLiteral("传感器名称"), QStringLiteral("X坐标"), QStringLiteral("Y坐标"),
                         QStringLiteral("角度")});
  list->setColumnWidth(0, kNameWidth);
  for (int c = 1; c < 4; ++c) list->setColumnWidth(c, kValueWidth);
  list->headerItem()->setTextAlignment(0, Qt::AlignHCenter | Qt::AlignVCenter);
  for (int c = 1; c < 4; ++c) list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setAllColumnsShowFocus(true);
  // The selection stays plain to see while the drawing has the focus.
  QPalette palette = list->palette();
  // The inactive highlight colours are set to the active ones.
  for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  list->setPalette(palette);
  // Grid lines between the cells.
  list->setStyleSheet(QStringLiteral("QTreeView { selection-background-color: #3078d0; selection-color: white; }"
                                     "QTreeView::item { border-right: 1px solid #d8d8d8; "
                                     "border-bottom: 1px solid #d8d8d8; }"
                                     "QTreeView::item:selected { background: #3078d0; color: white; }"));
  return list;
}

QTreeWidgetItem* AddRow(CCorvanListCtrl* list, int row) {
  auto* item = new QTreeWidgetItem(list);
  item->setData(0, Qt::UserRole, row);
  if (PlainLists()) return item;
  // A new item starts Unchecked; ShowChecks later sets its real state from the model.
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, Qt::Unchecked);
  item->setTextAlignment(0, Qt::AlignHCenter | Qt::AlignVCenter);
  for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTreeWidgetItem* ItemOfRow(CCorvanListCtrl* list, int row) {
  // This is a linear search by stored row. It returns null for a row the list lacks; the used list
  // holds only used rows.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (RowOf(list->topLevelItem(i)) == row) return list->topLevelItem(i);
  }
  return nullptr;
}

}  // namespace

// ---- BuilderCanvas ------------------------------------------------------------------------

BuilderCanvas::BuilderCanvas(RobotBuilderModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BuilderCanvas::Redraw() {
  const BuilderLayout& l = model_.layout();
  const qreal ratio = devicePixelRatioF();
  // Each side is at least 1, so the image is never empty. The buffer is reallocated only when its
  // device size changes: 300 by 200 at ratio 2 gives 600 by 400.
  const QSize size(std::max(l.drawing.width, 1), std::max(l.drawing.height, 1));
  if (buffer_.size() != size * ratio) {
    buffer_ = QImage(size * ratio, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
  }
  {
    // The painter's scope closes before update() asks for the repaint of the finished buffer.
    QtFieldPainter painter(buffer_, NoImages(), 1.0, QtFieldPainter::Smoothing::On);
    DrawBuilderPage(painter, model_);
  }
  update();
}

void BuilderCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The canvas is opaque-painted, so the buffer, which is the canvas's own size, supplies every
  // pixel.
  painter.drawImage(QPointF(0, 0), buffer_);
}

void BuilderCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Redraw();
}

void BuilderCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Press reports whether any row's values changed, and only then is the page told to refresh its
  // texts.
  const bool rowsChanged = model_.Press(PixelOf(event->position()));
  if (rowsChanged) emit RowsChanged();
  Redraw();
}

void BuilderCanvas::mouseMoveEvent(QMouseEvent* event) {
  // This is read before Move, so the drag state at the start of this move decides whether rows are
  // refreshed.
  const bool dragging = model_.headingDrag();
  model_.Move(PixelOf(event->position()));
  if (dragging) emit RowsChanged();
  Redraw();
}

void BuilderCanvas::leaveEvent(QEvent* event) {
  model_.LeaveArea();
  Redraw();
  QWidget::leaveEvent(event);
}

// ---- CMakeCar ----------------------------------------------------------------------------

CMakeCar::CMakeCar(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  // The canvas holds a reference to model_, which it shares with the page.
  canvas_ = new BuilderCanvas(model_, this);
  robots_ = new QComboBox(this);
  robots_->setObjectName(QStringLiteral("1163"));
  // Item i stands for robot i, starting at 0.
  for (int i = 1; i <= kMaxMainPrograms; ++i) robots_->addItem(QStringLiteral("主程序%1").arg(i));
  save_ = new QPushButton(QStringLiteral("保存"), this);
  load_ = new QPushButton(QStringLiteral("载入"), this);
  restore_ = new QPushButton(QStringLiteral("还原"), this);
  showAll_ = new QPushButton(QStringLiteral("显示所有传感器"), this);
  close_ = new QPushButton(QStringLiteral("关闭"), this);
  usedLabel_ = new QLabel(QStringLiteral("当前使用的传感器"), this);
  selectAll_ = new QCheckBox(QStringLiteral("选择所有传感器"), this);
  selectAll_->setObjectName(QStringLiteral("1172"));
  // The box is tristate so that the model's partial state can be shown.
  selectAll_->setTristate(true);
  used_ = MakeSensorList(this, 1171);
  allLabel_ = new QLabel(QStringLiteral("全部传感器"), this);
  all_ = MakeSensorList(this, 1173);
  // Kept from the page's design, never shown: the real-angle box and the wheel base.
  realAngle_ = new QCheckBox(QStringLiteral("实际角度"), this);
  realAngle_->setChecked(true);
  realAngle_->hide();
  wheelBase_ = new QLineEdit(this);
  wheelBase_->setObjectName(QStringLiteral("1162"));
  wheelBase_->hide();
  // Plain form: both lists stay visible and the select and show-all controls are hidden. Otherwise
  // the all list stays hidden until it is toggled on.
  if (PlainLists()) {
    selectAll_->hide();
    showAll_->hide();
  } else {
    allLabel_->hide();
    all_->hide();
  }

  // activated fires only on user choices; Open sets the index itself and calls OnSelectRobot
  // directly.
  connect(robots_, &QComboBox::activated, this, &CMakeCar::OnSelectRobot);
  connect(save_, &QPushButton::clicked, this, &CMakeCar::OnSaveLayout);
  connect(load_, &QPushButton::clicked, this, &CMakeCar::OnLoadLayout);
  connect(restore_, &QPushButton::clicked, this, &CMakeCar::OnRestore);
  connect(showAll_, &QPushButton::clicked, this, &CMakeCar::OnShowAllSensors);
  connect(close_, &QPushButton::clicked, this, &CMakeCar::Leave);
  // A click turns the box; the model decides the state it shows.
  connect(selectAll_, &QCheckBox::clicked, this, &CMakeCar::OnSelectAllSensors);
  // itemChanged fires for text edits as well as checks; RefreshRow blocks signals while it sets
  // texts.
  connect(used_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnItemChanged(item, true); });
  connect(all_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnItemChanged(item, false); });
  connect(used_, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(true); });
  connect(all_, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(false); });
  connect(used_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { EditRow(RowOf(item)); });
  connect(all_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { EditRow(RowOf(item)); });
  connect(canvas_, &BuilderCanvas::RowsChanged, this, &CMakeCar::RefreshAfterPress);
  connect(realAngle_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetRealAngle(on);
    canvas_->Redraw();
  });
  connect(wheelBase_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Text that does not parse leaves the wheel base unchanged, but the canvas is redrawn anyway.
    if (const auto value = ParseFloatText(text.toStdString())) model_.SetWheelBase(*value);
    canvas_->Redraw();
  });
  connect(wheelBase_, &QLineEdit::editingFinished, this,
          [this] { wheelBase_->setText(Qt8(model_.WheelBaseText())); });
}

void CMakeCar::Open(std::array<CSensorCollectInfo, kMaxMainPrograms>* layouts, const ProgramList* programs) {
  // The model must have its layouts and programs before the lists, layout or robot are built from
  // it.
  model_.Open(layouts, programs);
  realAngle_->setChecked(true);
  showAll_->setText(QStringLiteral("显示所有传感器"));
  {
    // Blocked so that rebuilding the all list emits no change or selection signals.
    const QSignalBlocker blocker(all_);
    all_->clear();
    for (int row = 0; row < BuilderSensorSlots(); ++row) AddRow(all_, row);
    // The direction row comes after every sensor slot.
    AddRow(all_, kDirectionRow);
  }
  robots_->setCurrentIndex(0);
  LayoutControls();
  // Called after LayoutControls, so the lists are filled with the controls already in place.
  OnSelectRobot(0);
  show();
  raise();
  setFocus();
}

void CMakeCar::LayoutControls() {
  // Resize has to run first, because layout() is read straight afterwards.
  model_.Resize(width(), height());
  const BuilderLayout& l = model_.layout();
  canvas_->setGeometry(l.drawing.left, l.drawing.top, l.drawing.width, l.drawing.height);
  const int x = l.controls.left;
  const int w = l.controls.width;
  int y = l.controls.top;
  // Stacks each widget below the last one, with a gap of kGap under it.
  const auto place = [&](QWidget* widget, int height) {
    widget->setGeometry(x, y, w, height);
    y += height + kGap;
  };
  place(robots_, kButtonHeight);
  place(save_, kButtonHeight);
  place(load_, kButtonHeight);
  place(restore_, kButtonHeight);
  if (!PlainLists()) place(showAll_, kButtonHeight);
  place(close_, kButtonHeight);
  place(usedLabel_, kLabelHeight);
  if (!PlainLists()) place(selectAll_, kLabelHeight);
  const int bottom = l.controls.top + l.controls.height;
  // Clamped at 0, so a small window gives zero-height lists rather than negative ones.
  int rest = std::max(bottom - y, 0);
  // With only the used list shown, it takes all the remaining height.
  if (!model_.showAll() && !PlainLists()) {
    used_->setGeometry(x, y, w, rest);
    return;
  }
  // Two lists split what is left after the label and the gaps. With rest 300: (300 - 20 - 8) / 2 =
  // 136 for the used list, and the all list gets 300 - 140 - 24 = 136.
  const int listHeight = std::max((rest - kLabelHeight - 2 * kGap) / 2, 0);
  place(used_, listHeight);
  place(allLabel_, kLabelHeight);
  rest = std::max(bottom - y, 0);
  all_->setGeometry(x, y, w, rest);
}

void CMakeCar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
  canvas_->Redraw();
}

void CMakeCar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Leave();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CMakeCar::Leave() {
  if (leave_) leave_();
}

void CMakeCar::OnSelectRobot(int robot) {
  model_.SelectRobot(robot);
  FillLists();
  canvas_->Redraw();
  wheelBase_->setText(Qt8(model_.WheelBaseText()));
}

void CMakeCar::FillLists() {
  // Set for the whole refill; ShowSelection keeps it set on return.
  syncing_ = true;
  const QSignalBlocker usedBlocker(used_);
  const QSignalBlocker allBlocker(all_);
  used_->clear();
  for (const int row : model_.usedRows()) AddRow(used_, row);
  // Rows the robot uses are coloured with kUsedRowBackground in the all list, keyed by row, which
  // matches an item's position there for the sensor slots.
  all_->m_itemColors.clear();
  for (int row = 0; row < BuilderSensorSlots(); ++row) {
    if (model_.IsUsed(row)) all_->m_itemColors.insert(row, {Qt::black, kUsedRowBackground});
  }
  // Every row is refreshed; a row missing from a list is skipped for that list.
  for (int row = 0; row < kBuilderRows; ++row) RefreshRow(row);
  ShowChecks();
  ShowSelection();
  all_->viewport()->update();
  syncing_ = false;
}

void CMakeCar::RefreshRow(int row) {
  const BuilderRowTexts texts = model_.RowTexts(row);
  QString name = Qt8(texts.name);
  // Tabs in the name are shown as spaces.
  name.replace(QLatin1Char('\t'), QLatin1Char(' '));
  for (CCorvanListCtrl* list : {used_, all_}) {
    QTreeWidgetItem* item = ItemOfRow(list, row);
    if (!item) continue;
    const QSignalBlocker blocker(list);
    item->setText(0, name);
    if (PlainLists()) continue;
    item->setText(1, Qt8(texts.x));
    item->setText(2, Qt8(texts.y));
    item->setText(3, Qt8(texts.angle));
  }
}

void CMakeCar::RefreshAfterPress() {
  // A change on the direction row refreshes every row; otherwise only the selected one, and none
  // when the selection is -1.
  if (model_.selected() == kDirectionRow) {
    for (int row = 0; row < kBuilderRows; ++row) RefreshRow(row);
  } else if (model_.selected() >= 0) {
    RefreshRow(model_.selected());
  }
}

void CMakeCar::ShowChecks() {
  // The plain lists have neither check boxes nor a select-all box.
  if (PlainLists()) return;
  for (CCorvanListCtrl* list : {used_, all_}) {
    const QSignalBlocker blocker(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = list->topLevelItem(i);
      item->setCheckState(0, model_.IsTicked(RowOf(item)) ? Qt::Checked : Qt::Unchecked);
    }
  }
  const QSignalBlocker blocker(selectAll_);
  switch (model_.selectAll()) {
    case RobotBuilderModel::Tick::Ticked:
      selectAll_->setCheckState(Qt::Checked);
      break;
    case RobotBuilderModel::Tick::Indeterminate:
      selectAll_->setCheckState(Qt::PartiallyChecked);
      break;
    case RobotBuilderModel::Tick::Cleared:
      selectAll_->setCheckState(Qt::Unchecked);
      break;
  }
}

void CMakeCar::ShowSelection() {
  // The old flag is restored rather than cleared, so a call from inside FillLists leaves syncing_
  // set.
  const bool wasSyncing = syncing_;
  syncing_ = true;
  for (CCorvanListCtrl* list : {used_, all_}) {
    QTreeWidgetItem* item = ItemOfRow(list, model_.selected());
    // Both lists show the model's one selection, and a list without that row shows none.
    list->clearSelection();
    if (item) {
      list->setCurrentItem(item);
      item->setSelected(true);
      list->scrollToItem(item);
    }
  }
  syncing_ = wasSyncing;
}

void CMakeCar::OnItemChanged(QTreeWidgetItem* item, bool inUsedList) {
  // Changes made by the page's own refills are ignored.
  if (syncing_) return;
  const bool ticked = item->checkState(0) == Qt::Checked;
  if (inUsedList) {
    // The used and all lists go to different model calls for the same row.
    model_.TickUsedRow(RowOf(item), ticked);
  } else {
    model_.TickRow(RowOf(item), ticked);
  }
  ShowChecks();
  canvas_->Redraw();
}

void CMakeCar::OnSelectionChanged(bool inUsedList) {
  if (syncing_) return;
  CCorvanListCtrl* list = inUsedList ? used_ : all_;
  const QList<QTreeWidgetItem*> chosen = list->selectedItems();
  // An empty selection is passed on as -1.
  const int row = chosen.isEmpty() ? -1 : RowOf(chosen.first());
  if (inUsedList) {
    model_.SelectUsedRow(row);
  } else {
    model_.SelectRow(row);
  }
  // Mirrors the choice into the other list; syncing_ keeps that from re-entering this handler.
  ShowSelection();
  canvas_->Redraw();
}

void CMakeCar::OnSelectAllSensors() {
  // The click's own new state is overwritten by whatever state the model decides.
  model_.ClickSelectAll();
  ShowChecks();
  canvas_->Redraw();
}

void CMakeCar::OnRestore() {
  model_.Restore();
  // Reselecting the current robot refills the lists and the wheel base from the restored model.
  OnSelectRobot(model_.robot());
}

void CMakeCar::OnLoadLayout() {
  FileDialogService::Request request;
  request.filter = LayoutFilter();
  request.defaultExtension = QStringLiteral("sdd");
  request.folder = fileFolder_;
  const auto chosen = FileDialogs().Choose(request);
  if (!chosen) return;
  // The message only informs; the lists are refilled from the model either way.
  if (!model_.LoadLayout(chosen->toStdString())) Messages().Inform(QStringLiteral("文件打开失败！"));
  OnSelectRobot(model_.robot());
}

void CMakeCar::OnSaveLayout() {
  FileDialogService::Request request;
  // open false asks the dialog for a file to save to.
  request.open = false;
  request.filter = LayoutFilter();
  request.defaultExtension = QStringLiteral("sdd");
  request.initialName = Qt8(model_.ProposedFileName());
  request.folder = fileFolder_;
  const auto chosen = FileDialogs().Choose(request);
  if (!chosen) return;
  if (!model_.SaveLayout(chosen->toStdString())) Messages().Inform(QStringLiteral("文件保存失败！"));
}

void CMakeCar::OnShowAllSensors() {
  model_.ToggleShowAll();
  const bool all = model_.showAll();
  // The button's text names what the next click will do.
  showAll_->setText(all ? QStringLiteral("隐藏不使用的传感器") : QStringLiteral("显示所有传感器"));
  allLabel_->setVisible(all);
  all_->setVisible(all);
  LayoutControls();
  canvas_->Redraw();
}

void CMakeCar::EditRow(int row) {
  // -1 from a null or rowless item opens nothing.
  if (row < 0) return;
  CSensorInfoDlg dialog(model_, row, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // After an OK on the direction row every row is refreshed; otherwise only the edited one.
  if (row == kDirectionRow) {
    for (int r = 0; r < kBuilderRows; ++r) RefreshRow(r);
  } else {
    RefreshRow(row);
  }
  canvas_->Redraw();
}

// ---- CSensorInfoDlg ------------------------------------------------------------------------

CSensorInfoDlg::CSensorInfoDlg(RobotBuilderModel& model, int row, QWidget* parent)
    : QDialog(parent), model_(model), row_(row) {
  SetUpDialog(this, QStringLiteral("传感器信息"), 186, 84);
  const SensorInfoForm form = model_.SensorInfo(row_);
  Place(new QLabel(QStringLiteral("X坐标"), this), 10, 12, 40, 8);
  x_ = Place(new QLineEdit(Qt8(form.x), this), 56, 10, 60, 12, 1174);
  Place(new QLabel(QStringLiteral("Y坐标"), this), 10, 32, 40, 8);
  y_ = Place(new QLineEdit(Qt8(form.y), this), 56, 30, 60, 12, 1175);
  Place(new QLabel(QStringLiteral("探测角度"), this), 10, 52, 40, 8);
  angle_ = Place(new QLineEdit(Qt8(form.angle), this), 56, 50, 60, 12, 1176);
  // Each box is enabled or disabled as the model's form says.
  x_->setEnabled(form.positionEnabled);
  y_->setEnabled(form.positionEnabled);
  angle_->setEnabled(form.angleEnabled);
  AddOkButton(this, 128, 10);
  AddCancelButton(this, 128, 28);
}

void CSensorInfoDlg::accept() {
  // A disabled box is read as "0" instead of its text.
  const std::string texts[] = {x_->isEnabled() ? x_->text().toStdString() : "0",
                               y_->isEnabled() ? y_->text().toStdString() : "0",
                               angle_->isEnabled() ? angle_->text().toStdString() : "0"};
  float values[3] = {};
  // A refusal names the edit that failed; that edit is refused and the dialog stays open.
  if (const auto refusal = ReadFloatEdits(texts, values)) {
    QLineEdit* edits[] = {x_, y_, angle_};
    RefuseEdit(edits[refusal->edit], *refusal);
    return;
  }
  // The values are applied in x, y, angle order, the same order as the texts.
  model_.ApplySensorInfo(row_, values[0], values[1], values[2]);
  QDialog::accept();
}
