/*
 * Two modal dialogs for sub-program names: CNewFunc creates a sub-program, either empty or
 * imported from a sub-program file, and CSubNameDlg renames one. Each overrides accept() to check
 * the entered name against the program list with the name-rule functions. A refusal shows its
 * message and keeps the dialog open. CNewFunc's import path runs OnImport, which reads and parses
 * the chosen file, keeps the parsed program in imported_ and puts its name into the edit through
 * the hidden list. Callers should read ProgramName and TakeImported only after the dialog was
 * accepted.
 */
#include "editor/SubProgramDialogs.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "editor/ModuleFiles.h"
#include "editor/ProgramNameRules.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "program/FileBytes.h"

namespace {

// Uses the view's explicit size, so the text need not be null-terminated.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void ShowRefusal(const NameRefusal& refusal) {
  // A refusal marked as information gets the information icon; any other refusal gets no icon.
  MessageService::Box box{FromUtf8(refusal.text), refusal.information ? MessageService::Icon::Information : MessageService::Icon::None,
                          MessageService::Buttons::Ok};
  // An empty caption leaves the box's default caption in place.
  if (!refusal.caption.empty()) box.caption = FromUtf8(refusal.caption);
  Messages().Show(box);
}

// Shared by both dialogs. OK goes to the dialog's overridden accept(), which checks the name
// before closing, while Cancel rejects without any check.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

CNewFunc::CNewFunc(const ProgramList& programs, QWidget* parent)
    : QDialog(parent),
      programs_(programs),
      name_(new QLineEdit(this)),
      newMode_(new QRadioButton(QStringLiteral("新建"), this)),
      importMode_(new QRadioButton(QStringLiteral("导入"), this)),
      list_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("子程序"));
  // New mode is the default, so TakeImported yields null unless the user picks import.
  newMode_->setChecked(true);
  list_->hide();
  // Uses clicked, not toggled, so clicking import again reopens the file chooser even when import
  // is already checked.
  connect(importMode_, &QRadioButton::clicked, this, &CNewFunc::OnImport);
  // Whenever the list's current text changes, it is written into the name edit; this is how an
  // imported program's name reaches the edit.
  connect(list_, &QListWidget::currentTextChanged, name_, &QLineEdit::setText);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("子程序名:"), this));
  nameRow->addWidget(name_, 1);
  auto* modes = new QHBoxLayout;
  modes->addWidget(newMode_);
  modes->addWidget(importMode_);
  modes->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addLayout(modes);
  layout->addWidget(list_);
  layout->addWidget(OkCancel(this));
}

QString CNewFunc::ProgramName() const { return name_->text(); }

bool CNewFunc::ImportMode() const { return importMode_->isChecked(); }

// Moves ownership out, so a second call returns null. In new mode any imported program stays held
// and is dropped with the dialog.
std::unique_ptr<BlockList> CNewFunc::TakeImported() { return ImportMode() ? std::move(imported_) : nullptr; }

void CNewFunc::OnImport() {
  // Import mode is checked even if the chooser is then cancelled; a cancel keeps the earlier
  // import, if any, untouched.
  importMode_->setChecked(true);
  FileDialogService::Request request;
  request.filter = FromUtf8(kSubProgramFilter);
  request.defaultExtension = FromUtf8(kSubProgramExtension);
  const std::optional<QString> path = FileDialogs().Choose(request);
  if (!path) return;
  // The old import is dropped only once a path was chosen, so a failed read below leaves imported_
  // null.
  imported_.reset();
  list_->clear();
  const FileRead file = ReadFileOfKind(path->toStdString(), kSubProgramFileKind);
  if (file.outcome == FileRead::Outcome::Unreadable) {
    Messages().Stop(QStringLiteral("无法打开文件“%1”。").arg(*path));
    return;
  }
  // A file that opened but whose FileRead is false is reported with kInvalidFileFormat instead of
  // being parsed.
  ReadProgram read = file ? ReadSubProgramFile(file.bytes, programs_) : ReadProgram{nullptr, kInvalidFileFormat};
  if (!read.program) {
    Messages().Stop(FromUtf8(read.refusal));
    // Clears a name left by an earlier import, which no longer has a program behind it.
    name_->clear();
    return;
  }
  imported_ = std::move(read.program);
  list_->addItem(QString::fromStdString(::ProgramName(*imported_)));
  // Selecting row 0 fires currentTextChanged, which puts the program's name into the edit.
  list_->setCurrentRow(0);
}

void CNewFunc::accept() {
  const std::string name = name_->text().toStdString();
  // The name goes to the check exactly as typed, together with the mode and whether an import is
  // held.
  if (const auto refusal = NewSubProgramRefusal(name, programs_, ImportMode(), imported_ != nullptr)) {
    ShowRefusal(*refusal);
    return;
  }
  QDialog::accept();
}

CSubNameDlg::CSubNameDlg(const ProgramList& programs, const QString& oldName, QWidget* parent)
    : QDialog(parent), programs_(programs), oldName_(oldName), name_(new QLineEdit(oldName, this)) {
  setWindowTitle(QStringLiteral("指定子程序名称"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("子程序名称"), this));
  row->addWidget(name_, 1);
  layout->addLayout(row);
  layout->addWidget(OkCancel(this));
}

QString CSubNameDlg::ProgramName() const { return name_->text(); }

void CSubNameDlg::accept() {
  // The old name is passed alongside the new one so RenameRefusal can compare the two.
  if (const auto refusal = RenameRefusal(name_->text().toStdString(), oldName_.toStdString(), programs_)) {
    ShowRefusal(*refusal);
    return;
  }
  QDialog::accept();
}
