#pragma once

#include <QDialog>

#include "program/ProgramList.h"

class QComboBox;
class QPlainTextEdit;

// "源程序": the C source one main program runs, with every sub-program,
// for reading beside the field. It changes nothing.
class CViewPrg : public QDialog {
  Q_OBJECT

 public:
  CViewPrg(ProgramList& programs, QWidget* parent = nullptr);

  // Shows the source of the main program at list index `index`; returns the
  // number of main programs.
  int ShowProgram(int index);

  QComboBox* MainProgramList() const { return mains_; }
  QPlainTextEdit* Text() const { return text_; }

 private:
  ProgramList& programs_;
  QPlainTextEdit* text_;
  QComboBox* mains_;
};
