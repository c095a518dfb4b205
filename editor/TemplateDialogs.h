#pragma once

#include <QDialog>
#include <QString>

#include "editor/TemplateLibrary.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// The template pictures of the chooser's lists: module templates and map
// templates.
enum TemplateImage : int { TEMPLATE_IMAGE_MODULE = 0, TEMPLATE_IMAGE_MAP = 1 };

// "模板选择": the built-in and the user's templates of one kind, in two
// lists of which at most one has a selection; user templates can be
// deleted here.
class CTemplateBrowseDlg : public QDialog {
  Q_OBJECT

 public:
  CTemplateBrowseDlg(const TemplateLibrary& library, TemplateImage image, QWidget* parent = nullptr);

  QString ChosenName() const { return chosen_; }
  bool ChosenIsSystem() const { return chosenSystem_; }

  QListWidget* SystemList() const { return system_; }
  QListWidget* UserList() const { return user_; }
  QPushButton* DeleteButton() const { return delete_; }

  void accept() override;
  // "删除用户模板".
  void OnDeleteUserTemplate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(QListWidget* list);

  const TemplateLibrary& library_;
  QListWidget* system_;
  QListWidget* user_;
  QPushButton* delete_;
  QString chosen_;
  bool chosenSystem_ = false;
};

// "指定模板名称": the name a template is saved under. OK refuses names that
// cannot be one and asks before an existing template is replaced.
class CTemplateNameDlg : public QDialog {
  Q_OBJECT

 public:
  CTemplateNameDlg(const TemplateLibrary& library, const QString& initialName, QWidget* parent = nullptr);

  // The accepted name, without blanks at its ends.
  QString Name() const { return name_; }
  QLineEdit* NameEdit() const { return edit_; }
  void accept() override;

 private:
  const TemplateLibrary& library_;
  QLineEdit* edit_;
  QString name_;
};
