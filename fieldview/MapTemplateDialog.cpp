/*
 * Builds the 加载模式 dialog. Each of its two buttons stores a MapTemplateMode through Choose and
 * closes the dialog accepted; a cancelled dialog leaves Mode() at Merge.
 */
#include "fieldview/MapTemplateDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CMapTemplateUseModeSelectDlg::CMapTemplateUseModeSelectDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("加载模式"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(18);
  auto* text = new QLabel(QStringLiteral("请选择对当前场地的处理方式"), this);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* clear = new QPushButton(QStringLiteral("清除"), this);
  clear->setObjectName(QStringLiteral("clear"));
  auto* merge = new QPushButton(QStringLiteral("合并"), this);
  merge->setObjectName(QStringLiteral("merge"));
  // Neither button is auto-default, so Enter on a focused button does not pick a mode.
  clear->setAutoDefault(false);
  merge->setAutoDefault(false);
  buttons->addWidget(clear);
  buttons->addWidget(merge);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(clear, &QPushButton::clicked, this, [this] { Choose(MapTemplateMode::Clear); });
  connect(merge, &QPushButton::clicked, this, [this] { Choose(MapTemplateMode::Merge); });
}

// The mode is stored before accept so the caller can read it once exec returns.
void CMapTemplateUseModeSelectDlg::Choose(MapTemplateMode mode) {
  mode_ = mode;
  accept();
}
