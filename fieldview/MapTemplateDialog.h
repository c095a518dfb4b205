#pragma once

#include <QDialog>

#include "fieldview/MapTemplate.h"

// 加载模式: what loading a template does with the field already there.
// "清除" and "合并" each end the dialog with OK; Esc cancels.
class CMapTemplateUseModeSelectDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CMapTemplateUseModeSelectDlg(QWidget* parent = nullptr);

  MapTemplateMode Mode() const { return mode_; }
  void Choose(MapTemplateMode mode);

 private:
  MapTemplateMode mode_ = MapTemplateMode::Merge;
};
