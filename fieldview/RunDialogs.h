#pragma once

#include <QDialog>
#include <span>
#include <vector>

#include "fieldview/FieldLinkModel.h"
#include "fieldview/FieldViewHost.h"
#include "fieldview/LedTable.h"
#include "fieldview/MainProgramChoice.h"
#include "simulation/RunDisplays.h"

class CVendrelDoc;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// The LED window's owner: its close clears the owner's shown flag.
class LedWindowOwner {
 public:
  virtual ~LedWindowOwner() = default;
  virtual void LedWindowClosed() = 0;
};

// LED 显示: a modeless table of every robot's eight LED output ports,
// filled by the run's displays (LedWindow). Its owner shows and hides it
// (the field view through LedWindowHook).
class CLEDShowDlg : public QDialog, public LedWindowHook {
  Q_OBJECT

 public:
  explicit CLEDShowDlg(LedWindowOwner* owner, QWidget* parent = nullptr);

  void ShowValues(std::span<const LedPortRecord> records, int mainPrograms) override;
  void ClearValues() override;
  void SetShown(bool shown) override { setVisible(shown); }

  // The system close and Escape: the owner forgets the window is shown,
  // then it hides.
  void reject() override;
  // The hidden OK (the Enter key) closes the window the same way.
  void accept() override { reject(); }

  const LedTable& table() const { return table_; }

 private:
  void Apply(const std::vector<LedTable::Change>& changes);

  LedWindowOwner* owner_;
  LedTable table_;
  QTableWidget* list_;
};

// 选择主程序: ticks the main programs that take part in runs.
class CSimulateMainSelectDlg : public QDialog {
  Q_OBJECT

 public:
  CSimulateMainSelectDlg(const ProgramList& programs, ExcludedMainPrograms& excluded, QWidget* parent = nullptr);
  void accept() override;

 private:
  ExcludedMainPrograms& excluded_;
  std::vector<MainProgramRow> rows_;
  QTreeWidget* list_;
};

// 关联场地地图: the field file linked to a program document.
class CLinkMapDlg : public QDialog {
  Q_OBJECT

 public:
  CLinkMapDlg(CVendrelDoc& doc, FieldLinkDocuments& fields, QWidget* parent = nullptr);
  void accept() override;
  bool linkChanged() const { return model_.linkChanged(); }

 private:
  void OnBrowse();
  void OnClear();
  void UpdateClearButton();

  FieldLinkModel model_;
  QLineEdit* path_;
  QPushButton* clear_;
};

// What the run control's main-program command calls: the dialog edits
// `excluded` directly on OK.
void RunMainProgramChoice(QWidget* parent, const ProgramList& programs, ExcludedMainPrograms& excluded);
// What the programming view's link command calls: true when OK changed
// the document's linked field path, which the caller then marks modified.
bool RunLinkMapDialog(QWidget* parent, CVendrelDoc& doc, FieldLinkDocuments& fields);
