/*
 * Three Qt dialogs for running programs on the field. The LED window is a non-modal, read-only
 * table whose cells change only through the change lists LedTable returns. The main-program dialog
 * shows one check box per row from MainProgramRows and writes the boxes back into the excluded set
 * only on OK. The link-map dialog keeps its path edit and a FieldLinkModel in step, and asks the
 * model's save question when OK is pressed. The two functions at the end build the modal dialogs
 * and run them.
 */
#include "fieldview/RunDialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

#include "fieldview/FieldDialogSupport.h"
#include "platform/DialogTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "program/Release.h"

// ---- CLEDShowDlg ---------------------------------------------------------------------

CLEDShowDlg::CLEDShowDlg(LedWindowOwner* owner, QWidget* parent) : QDialog(parent), owner_(owner) {
  SetUpDialog(this, QStringLiteral("LED 显示"), 230, 116);
  setModal(false);
  // The set of columns, and so the table's width, depends on whether the active release is the
  // earlier one.
  const auto columns = LedTable::Columns(ActiveRelease().release == Release::Earlier);
  list_ = new QTableWidget(LedTable::kRows, static_cast<int>(columns.size()), this);
  list_->setObjectName(QStringLiteral("1150"));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->verticalHeader()->hide();
  list_->setShowGrid(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  // Every row is 18 pixels high, which the window's fixed height below depends on.
  list_->verticalHeader()->setDefaultSectionSize(18);
  // The earlier release's port column is narrower than the header's own minimum.
  list_->horizontalHeader()->setMinimumSectionSize(1);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    const LedTable::Column& column = columns[static_cast<std::size_t>(c)];
    const Qt::Alignment alignment = (column.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    auto* header = new QTableWidgetItem(Qt8(column.caption));
    header->setTextAlignment(alignment);
    list_->setHorizontalHeaderItem(c, header);
    for (int row = 0; row < LedTable::kRows; ++row) {
      // Column 0 holds the row captions; the other cells start empty and are filled only through
      // Apply.
      auto* item = new QTableWidgetItem(c == 0 ? Qt8(LedTable::RowCaption(row)) : QString());
      item->setTextAlignment(alignment);
      list_->setItem(row, c, item);
    }
    // A column never cuts its port names short.
    list_->resizeColumnToContents(c);
    // A column is at least its configured width, or wider if its contents need it.
    list_->setColumnWidth(c, std::max(column.width, list_->columnWidth(c)));
  }
  // The list fills the window, which is as large as the whole table.
  const int frame = 2 * list_->frameWidth();
  // The window's width is the sum of the column widths and its height is the header plus all rows,
  // each with the frame on both sides, so no scroll bars are ever needed.
  setFixedSize(list_->horizontalHeader()->length() + frame,
               list_->horizontalHeader()->sizeHint().height() + list_->verticalHeader()->length() + frame);
  list_->setGeometry(rect());
  // The template's OK and Cancel exist, hidden.
  AddOkButton(this, 0, 0)->hide();
  AddCancelButton(this, 0, 0)->hide();
}

void CLEDShowDlg::ShowValues(std::span<const LedPortRecord> records, int mainPrograms) {
  Apply(table_.ShowValues(records, mainPrograms));
}

void CLEDShowDlg::ClearValues() { Apply(table_.ClearValues()); }

void CLEDShowDlg::Apply(const std::vector<LedTable::Change>& changes) {
  for (const LedTable::Change& change : changes) {
    // change.column counts the value columns from 0, so adding 1 skips the caption column.
    list_->item(change.row, change.column + 1)->setText(QString::fromStdString(change.text));
  }
}

void CLEDShowDlg::reject() {
  // Closing the window tells the owner before the dialog is rejected.
  if (owner_ != nullptr) owner_->LedWindowClosed();
  QDialog::reject();
}

// ---- CSimulateMainSelectDlg ------------------------------------------------------------

CSimulateMainSelectDlg::CSimulateMainSelectDlg(const ProgramList& programs, ExcludedMainPrograms& excluded,
                                               QWidget* parent)
    : QDialog(parent), excluded_(excluded), rows_(MainProgramRows(programs, excluded)) {
  SetUpDialog(this, QStringLiteral("选择主程序"), 222, 150);
  list_ = Place(new QTreeWidget(this), 7, 7, 208, 116, 1150);
  list_->setHeaderLabels({QStringLiteral("主程序")});
  // The column is wider than the 208-pixel list, so long program names are not cut short.
  list_->setColumnWidth(0, 300);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (const MainProgramRow& row : rows_) {
    auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(row.name)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
  }
  AddOkButton(this, 106, 130);
  AddCancelButton(this, 165, 130);
}

void CSimulateMainSelectDlg::accept() {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    // The items were created in rows_ order, so index i reads the box of rows_[i].
    rows_[static_cast<std::size_t>(i)].ticked = list_->topLevelItem(i)->checkState(0) == Qt::Checked;
  }
  // Only OK writes the ticks into the excluded set; Cancel leaves it as it was.
  ApplyMainProgramTicks(rows_, excluded_);
  QDialog::accept();
}

// ---- CLinkMapDlg -------------------------------------------------------------------

CLinkMapDlg::CLinkMapDlg(CVendrelDoc& doc, FieldLinkDocuments& fields, QWidget* parent)
    : QDialog(parent), model_(doc, fields) {
  SetUpDialog(this, QStringLiteral("关联场地地图"), 260, 64);
  Place(new QLabel(QStringLiteral("关联的地图文件路径"), this), 7, 9, 120, 8);
  path_ = Place(new QLineEdit(QString::fromStdString(model_.path), this), 7, 20, 218, 12, 1153);
  auto* browse = Place(new QPushButton(QStringLiteral("..."), this), 229, 19, 24, 14, 1152);
  clear_ = Place(new QPushButton(QStringLiteral("清除关联"), this), 7, 42, 56, 14, 1168);
  AddOkButton(this, 146, 42);
  AddCancelButton(this, 203, 42);
  connect(browse, &QPushButton::clicked, this, &CLinkMapDlg::OnBrowse);
  connect(clear_, &QPushButton::clicked, this, &CLinkMapDlg::OnClear);
  // Every edit, typed or set from code, copies the text into the model and re-evaluates whether
  // 清除关联 is enabled.
  connect(path_, &QLineEdit::textChanged, this, &CLinkMapDlg::UpdateClearButton);
  UpdateClearButton();
}

void CLinkMapDlg::UpdateClearButton() {
  model_.path = path_->text().toStdString();
  clear_->setEnabled(model_.ClearEnabled());
}

void CLinkMapDlg::OnBrowse() {
  FileDialogService::Request request;
  request.filter = QStringLiteral("场地文件(*.map)|*.map||");
  request.defaultExtension = QStringLiteral("map");
  const auto chosen = FileDialogs().Choose(request);
  // A cancelled file dialog leaves the path unchanged.
  if (!chosen) return;
  model_.Choose(chosen->toStdString());
  // The edit shows the model's path after Choose, which may differ from the file that was picked.
  path_->setText(QString::fromStdString(model_.path));
}

void CLinkMapDlg::OnClear() {
  model_.Clear();
  // Clearing the edit fires textChanged, which updates the model's path and the Clear button.
  path_->clear();
}

void CLinkMapDlg::accept() {
  model_.path = path_->text().toStdString();
  // Accept may ask a save question; the lambda shows it with Yes, No and Cancel, turning CRLF into
  // LF first, and any answer other than Yes or No counts as Cancel. The dialog closes only when
  // Accept returns true.
  const bool ends = model_.Accept([](const std::string& question) {
    QString text = QString::fromStdString(question);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    switch (Messages().Show({text, MessageService::Icon::Question, MessageService::Buttons::YesNoCancel})) {
      case MessageService::Answer::Yes:
        return FieldLinkModel::SaveAnswer::Yes;
      case MessageService::Answer::No:
        return FieldLinkModel::SaveAnswer::No;
      default:
        return FieldLinkModel::SaveAnswer::Cancel;
    }
  });
  if (ends) QDialog::accept();
}

// ---- the callers' entries --------------------------------------------------------------

void RunMainProgramChoice(QWidget* parent, const ProgramList& programs, ExcludedMainPrograms& excluded) {
  CSimulateMainSelectDlg dialog(programs, excluded, parent);
  // The result of exec is not needed, because accept has already written the ticks.
  dialog.exec();
}

bool RunLinkMapDialog(QWidget* parent, CVendrelDoc& doc, FieldLinkDocuments& fields) {
  CLinkMapDlg dialog(doc, fields, parent);
  // True only when the dialog was accepted and the link actually changed.
  return dialog.exec() == QDialog::Accepted && dialog.linkChanged();
}
