/*
 * Builds the condition editor and the assignment editor on a shared base. ExpressionDialog places
 * the edit, the token buttons, the variable picker and the lock box. It sends every token click
 * through InsertToken and "<-" through OnBackspace, and both of these respect the lock.
 * ActiveRelease decides which picker and lock show: the earlier release gets the combo and a
 * visible lock box, and the later one gets the link with its pop-up menu. Each dialog lays out its
 * controls in its constructor and reads the edit back in ReadControls.
 */
#include "editor/ExpressionDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "editor/BoldButton.h"
#include "editor/ChoiceControls.h"
#include "editor/DialogLists.h"
#include "editor/LinkStatic.h"
#include "editor/VariablePopup.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageService.h"
#include "program/Release.h"

namespace {

constexpr int kTokenWidth = 15;
constexpr int kTokenHeight = 14;

// The release is read again on every call, not kept.
bool EarlierRelease() { return ActiveRelease().release == Release::Earlier; }

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ExpressionEdit::ExpressionEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab moves the focus instead of typing a tab; no horizontal bar is needed because lines wrap at
  // the widget's width.
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The text close to the frame, as in the program's other edits, so that
  // its first line runs level with the fields beside the edit.
  document()->setDocumentMargin(2);
}

void ExpressionEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->ignore();  // to the dialog's default button
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

ExpressionDialog::ExpressionDialog(QWidget* parent, bool lockStopsEditing)
    : BlockDialog(parent), variables_(VariableMenu::Build()), lockStopsEditing_(lockStopsEditing) {}

// Defined here, where QMenu is a complete type, so that the unique_ptr can delete the menu.
ExpressionDialog::~ExpressionDialog() = default;

void ExpressionDialog::AddEdit(int x, int y, int width, int height) {
  // Every later helper dereferences edit_ without a check, so AddEdit must come before the tokens,
  // the lock box and any caret call.
  edit_ = Place(new ExpressionEdit(this), x, y, width, height, 1009);
}

void ExpressionDialog::AddToken(const QString& caption, const QString& token, int id, int x, int y) {
  auto* button = Place(new CBoldBtn(caption, this), x, y, kTokenWidth, kTokenHeight, id);
  // Without auto-default, a focused token button does not take Return away from OK.
  button->setAutoDefault(false);
  // An empty token marks the "<-" button.
  if (token.isEmpty()) {
    connect(button, &QPushButton::clicked, this, &ExpressionDialog::OnBackspace);
  } else {
    connect(button, &QPushButton::clicked, this, [this, token] { InsertToken(token); });
  }
}

void ExpressionDialog::AddVariablePicker(const PickerPlaces& places, const QString& linkText) {
  link_ = Place(new CWWWStatic(linkText, this), places.linkX, places.linkY, places.linkWidth, 8, 1175);
  auto* use = Place(new QPushButton(QStringLiteral("使用变量"), this), places.useX, places.useY, 50, 14, 1032);
  use->setAutoDefault(false);
  connect(use, &QPushButton::clicked, this, &ExpressionDialog::OnUseVariable);
  // The combo is always created and filled, even where it stays hidden.
  allVariables_ = Place(new QComboBox(this), places.comboX, places.comboY, places.comboWidth, 80, places.comboId);
  FillCombo(allVariables_, VariableDisplayNames(), 0);
  if (EarlierRelease()) {
    // The earlier release picks from a combo of every variable instead.
    link_->hide();
    return;
  }
  allVariables_->hide();
  // The menu exists only in the later release, and only there is the link connected to open it.
  menu_ = MakeVariablePopup(variables_, this, [this](int id) { OnVariableChosen(id); });
  connect(link_, &CWWWStatic::clicked, this, &ExpressionDialog::OpenVariableMenu);
}

void ExpressionDialog::AddLockBox(int x, int y) {
  lock_ = Place(new QCheckBox(QStringLiteral("锁定"), this), x, y, 32, 10, 1038);
  // In the later release the box is hidden, so the user cannot tick it.
  lock_->setVisible(EarlierRelease());
  connect(lock_, &QCheckBox::toggled, this, &ExpressionDialog::OnLockToggled);
}

// False when the dialog added no lock box.
bool ExpressionDialog::Locked() const { return lock_ != nullptr && lock_->isChecked(); }

QString ExpressionDialog::Expression() const { return edit_->toPlainText(); }

void ExpressionDialog::MoveCaretToEnd() {
  QTextCursor cursor = edit_->textCursor();
  cursor.movePosition(QTextCursor::End);
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

void ExpressionDialog::InsertToken(const QString& text) {
  // When locked, the condition editor drops the token; the assignment editor appends it at the end
  // of the text.
  if (Locked()) {
    if (lockStopsEditing_) return;
    MoveCaretToEnd();
  }
  edit_->textCursor().insertText(text);
  edit_->setFocus();
}

void ExpressionDialog::OnBackspace() {
  if (lockStopsEditing_ && Locked()) return;
  QTextCursor cursor = edit_->textCursor();
  if (EarlierRelease()) {
    // The earlier release takes the last character of the whole text.
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
    edit_->setTextCursor(cursor);
  } else {
    cursor.deletePreviousChar();  // the selection, or the character before the caret
    edit_->setTextCursor(cursor);
  }
  edit_->setFocus();
}

void ExpressionDialog::OnUseVariable() {
  // The earlier release inserts the combo's current name; the later one inserts the link's text,
  // which OnVariableChosen sets.
  InsertToken(EarlierRelease() ? allVariables_->currentText() : link_->text());
  edit_->setFocus();
}

void ExpressionDialog::OnVariableChosen(int id) {
  // Commands outside the variable range, or ids the menu has no text for, leave the link
  // unchanged.
  if (id < kFirstVariableCommand || id > kLastVariableCommand) return;
  if (const auto text = variables_.TextOf(id)) link_->setText(Text(*text));
}

void ExpressionDialog::OpenVariableMenu() { PopUpBelow(*menu_, *link_); }

void ExpressionDialog::OnLockToggled(bool locked) {
  // Locking disables the edit; in the later release, unlocking also focuses it, and either way the
  // caret goes to the end.
  edit_->setEnabled(!locked);
  if (EarlierRelease()) return;  // there the box only locks the edit
  if (!locked) edit_->setFocus();
  MoveCaretToEnd();
}

CIfDialog::CIfDialog(const CBlock& block, QWidget* parent)
    : ExpressionDialog(parent, true), m_strExpression(block.m_strName) {
  SetUpDialog(this, QStringLiteral("条件表达式"), 335, 106);
  Place(new QGroupBox(this), 7, 7, 237, 42);
  Place(new QLabel(QStringLiteral("表达式"), this), 12, 22, 26, 8);
  // The earlier release shows the lock box beside the edit, inside its frame.
  AddEdit(40, 18, EarlierRelease() ? 150 : 190, 23);
  edit_->setPlainText(Text(m_strExpression));
  Place(new QGroupBox(this), 7, 51, 237, 48);
  Place(new QGroupBox(this), 248, 7, 80, 42);

  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  // Digits 1 to 0 take ids 1010 to 1019 at x = 13 + 21i, so "0" sits at 202 and "(" at 223 closes
  // the row.
  for (int i = 0; i < 10; ++i) AddToken(QString::fromUtf8(kDigits[i]), QString::fromUtf8(kDigits[i]), 1010 + i, 13 + 21 * i, 61);
  AddToken(QStringLiteral("("), QStringLiteral("("), 1026, 223, 61);
  // "&&&&" is Qt's escape for a caption that shows "&&", while its token inserts "&&".
  const struct {
    const char* caption;
    const char* token;
    int id;
  } kOperators[] = {
      {")", ")", 1027},  {">", ">", 1020},    {"<", "<", 1021},    {"==", "==", 1023},
      {">=", ">=", 1022}, {"<=", "<=", 1024}, {"!=", "!=", 1025},  {"!", "!", 1028},
      {"&&&&", "&&", 1041}, {"||", "||", 1042}, {"<-", "", 1039},
  };
  for (int i = 0; i < 11; ++i) {
    AddToken(QString::fromUtf8(kOperators[i].caption), QString::fromUtf8(kOperators[i].token), kOperators[i].id,
             13 + 21 * i, 80);
  }
  // The combo (earlier release) takes the link's place inside the frame
  // above "使用变量": below it, where its template puts it, it would stand
  // out of the frame onto OK.
  AddVariablePicker({249, 18, 68, 260, 31, 1006, 251, 16, 74},
                    Text(variables_.TextOf(kFirstVariableCommand).value_or("")));
  AddLockBox(196, 24);
  AddOkButton(this, 260, 62);
  AddCancelButton(this, 260, 79);
  // With the caret at the end, typing and tokens continue the existing condition.
  MoveCaretToEnd();
}

bool CIfDialog::ReadControls() {
  m_strExpression = Expression().toStdString();
  // The text is stored before the check; HasLogicalOperator decides whether the dialog accepts it.
  if (!HasLogicalOperator(m_strExpression)) {
    Messages().Inform(Text(std::string(kMissingLogicalOperator)));
    return false;
  }
  return true;
}

COther1Dialog::COther1Dialog(const CBlock& block, QWidget* parent)
    : ExpressionDialog(parent, false), model_(AssignmentModel::FromBlock(block)) {
  SetUpDialog(this, QStringLiteral("变量赋值"), 319, 125);
  Place(new QGroupBox(this), 7, 7, 305, 38);
  // Wide enough for "串口输出变量3"; "=" and the edit move along. The
  // earlier release shows the lock box beside the edit, inside its frame.
  target_ = Place(new QComboBox(this), 15, 17, 76, 68, 1006);
  FillCombo(target_, AssignmentTargetNames(), model_.target);
  Place(new QLabel(QStringLiteral("="), this), 95, 19, 8, 8);
  AddEdit(107, 17, EarlierRelease() ? 165 : 181, 24);
  edit_->setPlainText(Text(model_.expression));
  Place(new QGroupBox(this), 7, 47, 305, 51);

  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  // Only 1 to 8 fit on the first row; 9 and 0 open the second row with ids 1018 and 1019, which
  // keeps each digit's id at 1010 plus its place.
  for (int i = 0; i < 8; ++i) AddToken(QString::fromUtf8(kDigits[i]), QString::fromUtf8(kDigits[i]), 1010 + i, 19 + 23 * i, 57);
  const struct {
    const char* caption;
    const char* token;
    int id;
  } kSecondRow[] = {
      {"9", "9", 1018}, {"0", "0", 1019}, {"(", "(", 1026}, {")", ")", 1027}, {"+", "+", 1030},
      {"-", "-", 1031}, {"*", "*", 1021}, {"/", "/", 1020}, {"<-", "", 1039},
  };
  // Nine buttons at x = 19 + 23i put "<-" at 203; "*" and "/" use ids 1021 and 1020.
  for (int i = 0; i < 9; ++i) {
    AddToken(QString::fromUtf8(kSecondRow[i].caption), QString::fromUtf8(kSecondRow[i].token), kSecondRow[i].id,
             19 + 23 * i, 77);
  }
  // The combo (earlier release) on the first row of tokens, clear of the frame above.
  AddVariablePicker({221, 60, 65, 229, 75, 1033, 220, 55, 76}, QStringLiteral("红外避障变量1"));
  AddLockBox(277, 24);
  AddOkButton(this, 73, 102);
  AddCancelButton(this, 171, 102);
}

bool COther1Dialog::ReadControls() {
  model_.expression = Expression().toStdString();
  // The assignment is accepted whatever the expression holds.
  model_.target = ComboChoice(target_, model_.target);
  return true;
}
