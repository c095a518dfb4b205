#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "editor/BlockDialog.h"
#include "editor/TextDialogModels.h"
#include "editor/VariableMenu.h"

class CWWWStatic;
class QCheckBox;
class QComboBox;
class QMenu;

// The expression edit: text wraps and scrolls down; the return key
// belongs to the dialog (OK), not to the text.
class ExpressionEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ExpressionEdit(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// What the condition and assignment editors share: the expression edit,
// the token buttons, the variable link with its pop-up menu (or, in the
// earlier release, a combo of every variable), "使用变量", "<-" and the
// hidden lock box.
class ExpressionDialog : public BlockDialog {
  Q_OBJECT

 public:
  // Replaces the selection (or inserts at the caret) and focuses the edit.
  void InsertToken(const QString& text);
  // "<-": the character before the caret or the selection goes.
  void OnBackspace();
  // "使用变量": the chosen variable's name at the caret.
  void OnUseVariable();
  // A command of the variable menu: the link shows the chosen name.
  void OnVariableChosen(int id);

  QString Expression() const;

 protected:
  // `lockStopsEditing`: while the lock box is ticked, tokens and "<-" do
  // nothing (the condition editor); otherwise tokens go to the end of the
  // text (the assignment editor).
  ExpressionDialog(QWidget* parent, bool lockStopsEditing);
  ~ExpressionDialog() override;

  // Puts the shared controls; token captions are inserted as they read.
  void AddEdit(int x, int y, int width, int height);
  void AddToken(const QString& caption, const QString& token, int id, int x, int y);
  struct PickerPlaces {
    int linkX, linkY, linkWidth;      // the link static 1175
    int useX, useY;                   // "使用变量" 1032
    int comboId, comboX, comboY, comboWidth;  // the combo of every variable
  };
  void AddVariablePicker(const PickerPlaces& places, const QString& linkText);
  void AddLockBox(int x, int y);
  // The caret to the end of the text, scrolled into view.
  void MoveCaretToEnd();
  bool Locked() const;

  ExpressionEdit* edit_ = nullptr;
  VariableMenu variables_;
  std::unique_ptr<QMenu> menu_;
  CWWWStatic* link_ = nullptr;
  QComboBox* allVariables_ = nullptr;
  QCheckBox* lock_ = nullptr;

 private:
  bool lockStopsEditing_;
  void OpenVariableMenu();
  void OnLockToggled(bool locked);
};

// The condition of an if, a while loop or the end of a do loop.
class CIfDialog : public ExpressionDialog {
  Q_OBJECT

 public:
  CIfDialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { block.m_strName = m_strExpression; }

 protected:
  // A condition without any comparison or logical operator is refused.
  bool ReadControls() override;

 private:
  std::string m_strExpression;
};

// The assignment: the target variable and the expression.
class COther1Dialog : public ExpressionDialog {
  Q_OBJECT

 public:
  COther1Dialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  AssignmentModel model_;
  QComboBox* target_;
};
