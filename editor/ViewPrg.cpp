/*
 * Shows, read-only and unwrapped, the C source generated for one main program of the list, with a
 * combo box to choose which one. The constructor shows program 0 first, and that call also returns
 * the main-program count that fills the box.
 */
#include "editor/ViewPrg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editor/PaneText.h"
#include "editor/SourceProgramText.h"

CViewPrg::CViewPrg(ProgramList& programs, QWidget* parent)
    : QDialog(parent), programs_(programs), text_(new QPlainTextEdit(this)), mains_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("源程序"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  const int mainCount = ShowProgram(0);
  for (int i = 1; i <= mainCount; ++i) mains_->addItem(QStringLiteral("%1号主程序").arg(i));
  mains_->setCurrentIndex(0);
  // Connected only after the items are added, so filling the box does not call ShowProgram; item
  // i-1 stands for list index i-1.
  connect(mains_, &QComboBox::currentIndexChanged, this, &CViewPrg::ShowProgram);

  auto* top = new QHBoxLayout;
  top->addWidget(mains_);
  top->addStretch();
  top->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(text_, 1);
  resize(560, 640);
}

int CViewPrg::ShowProgram(int index) {
  const SourceProgram source = SourceProgramText(programs_, index);
  text_->setPlainText(QString::fromStdString(ToPaneText(source.text, -1, -1).text));
  return source.mainPrograms;
}
