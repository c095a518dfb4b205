#pragma once

#include <QDialog>
#include <memory>

#include "program/ProgramList.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

// "子程序": the name of a new sub-program, empty ("新建") or read from a
// sub-program file ("导入").
class CNewFunc : public QDialog {
  Q_OBJECT

 public:
  CNewFunc(const ProgramList& programs, QWidget* parent = nullptr);

  QString ProgramName() const;
  bool ImportMode() const;
  // The program read in import mode (linked, its calls resolved against
  // the program list); null otherwise.
  std::unique_ptr<BlockList> TakeImported();

  QLineEdit* NameEdit() const { return name_; }
  QRadioButton* NewButton() const { return newMode_; }
  QRadioButton* ImportButton() const { return importMode_; }

  // Asks for a sub-program file and reads it.
  void OnImport();
  void accept() override;

 private:
  const ProgramList& programs_;
  std::unique_ptr<BlockList> imported_;
  QLineEdit* name_;
  QRadioButton* newMode_;
  QRadioButton* importMode_;
  QListWidget* list_;  // hidden: the name of the program read
};

// "指定子程序名称": a sub-program's new name.
class CSubNameDlg : public QDialog {
  Q_OBJECT

 public:
  CSubNameDlg(const ProgramList& programs, const QString& oldName, QWidget* parent = nullptr);

  QString ProgramName() const;
  QLineEdit* NameEdit() const { return name_; }
  void accept() override;

 private:
  const ProgramList& programs_;
  QString oldName_;
  QLineEdit* name_;
};
