/*
 * Implements the template chooser and the template-name dialog over a TemplateLibrary.
 * CTemplateBrowseDlg fills two icon lists, built-in and user, from library.Names. A focus event
 * filter keeps at most one selection across the two lists. When OK or a double-click closes the
 * dialog, it records the chosen name and its list in chosen_ and chosenSystem_. Its delete button
 * removes a user template from disk first and only then from the list. CTemplateNameDlg trims the
 * entered name, checks it with TemplateNameRefusal, asks before overwriting an existing user
 * template and keeps the final name for Name().
 */
#include "editor/TemplateDialogs.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "editor/ProgramNameRules.h"
#include "platform/Folders.h"
#include "platform/PngImage.h"
#include "platform/MessageService.h"
#include "program/Release.h"

namespace {

// Icon edge in pixels; the list grid adds room around it for the wrapped caption.
constexpr int kIconSize = 48;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Both lists share one icon chosen by kind: map gets the map picture, and every other value gets
// the module picture.
QIcon TemplateIcon(TemplateImage image) {
  return QIcon(QPixmap::fromImage(ReadPngImage(AssetPath(
      image == TEMPLATE_IMAGE_MAP ? QStringLiteral("template-map.png") : QStringLiteral("template-module.png")))));
}

QListWidget* MakeList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setViewMode(QListView::IconMode);
  list->setIconSize(QSize(kIconSize, kIconSize));
  // With kIconSize 48 each grid cell is 104 by 84 (48+56 wide, 48+36 high).
  list->setGridSize(QSize(kIconSize + 56, kIconSize + 36));
  list->setResizeMode(QListView::Adjust);
  // Static movement stops items from being dragged around inside the list.
  list->setMovement(QListView::Static);
  list->setWordWrap(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

void Fill(QListWidget* list, const TemplateLibrary& library, bool system, const QIcon& icon) {
  // Items follow the library's order, which Names sorts with std::sort.
  for (const std::string& name : library.Names(system)) list->addItem(new QListWidgetItem(icon, QString::fromStdString(name)));
}

QString SelectedName(const QListWidget* list) {
  const auto selected = list->selectedItems();
  // Single selection makes front() the only selected item. An empty string means nothing is
  // selected, and callers treat it as no choice.
  return selected.isEmpty() ? QString() : selected.front()->text();
}

void Inform(const QString& text) { Messages().Show({text, MessageService::Icon::Information, MessageService::Buttons::Ok}); }

}  // namespace

CTemplateBrowseDlg::CTemplateBrowseDlg(const TemplateLibrary& library, TemplateImage image, QWidget* parent)
    : QDialog(parent),
      library_(library),
      system_(MakeList(this)),
      user_(MakeList(this)),
      delete_(new QPushButton(QStringLiteral("删除用户模板"), this)) {
  setWindowTitle(QStringLiteral("模板选择"));
  const QIcon icon = TemplateIcon(image);
  Fill(system_, library, true, icon);
  Fill(user_, library, false, icon);
  // Both lists report to this dialog's eventFilter, which keeps their selections exclusive.
  for (QListWidget* list : {system_, user_}) {
    list->installEventFilter(this);
    // A double-click chooses straight from the list that was clicked; the list pointer is captured
    // by value.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { Choose(list); });
  }
  connect(delete_, &QPushButton::clicked, this, &CTemplateBrowseDlg::OnDeleteUserTemplate);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  // ActionRole keeps the delete button from closing the dialog.
  buttons->addButton(delete_, QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("系统模板"), this));
  layout->addWidget(system_, 1);
  layout->addWidget(new QLabel(QStringLiteral("用户模板"), this));
  layout->addWidget(user_, 1);
  layout->addWidget(buttons);
  resize(480, 420);
}

bool CTemplateBrowseDlg::eventFilter(QObject* watched, QEvent* event) {
  // At most one template is selected: a list that takes the focus clears
  // the other's selection.
  if (event->type() == QEvent::FocusIn) {
    if (watched == system_) user_->clearSelection();
    if (watched == user_) system_->clearSelection();
  }
  // Events are only observed, never consumed.
  return QDialog::eventFilter(watched, event);
}

void CTemplateBrowseDlg::Choose(QListWidget* list) {
  const QString name = SelectedName(list);
  // With no selection nothing is recorded and the dialog stays open.
  if (name.isEmpty()) return;
  chosen_ = name;
  chosenSystem_ = list == system_;
  // Calls the base accept directly, bypassing this class's override, which would otherwise look
  // for a selection again.
  QDialog::accept();
}

void CTemplateBrowseDlg::accept() {
  // The system list is checked first, so if both lists ever hold a selection, the system one wins.
  if (!SelectedName(system_).isEmpty()) {
    Choose(system_);
  } else if (!SelectedName(user_).isEmpty()) {
    Choose(user_);
  } else {
    Inform(QStringLiteral("请选择一个模板。"));
  }
}

void CTemplateBrowseDlg::OnDeleteUserTemplate() {
  const auto selected = user_->selectedItems();
  if (selected.isEmpty()) {
    Inform(QStringLiteral("请选择需要删除的用户模板。"));
    return;
  }
  QListWidgetItem* item = selected.front();
  const QString question = QStringLiteral("是否删除用户模板“%1”？").arg(item->text());
  // Only an explicit Yes deletes; No or closing the box keeps the template.
  if (Messages().Ask(question, MessageService::Buttons::YesNo) != MessageService::Answer::Yes) return;
  // The file is removed first, and the item leaves the list only on success, so the list keeps
  // matching the folder.
  if (!library_.Remove(item->text().toStdString())) {
    Messages().Stop(QStringLiteral("删除模板失败。"));
    return;
  }
  // Deleting a QListWidgetItem also takes it out of its list.
  delete item;
}

CTemplateNameDlg::CTemplateNameDlg(const TemplateLibrary& library, const QString& initialName, QWidget* parent)
    : QDialog(parent), library_(library), edit_(new QLineEdit(initialName, this)) {
  setWindowTitle(QStringLiteral("指定模板名称"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("模板名称"), this));
  row->addWidget(edit_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  setMinimumWidth(320);
}

void CTemplateNameDlg::accept() {
  // Trimmed before every check, so "  a  " is checked, looked up and returned as "a".
  const std::string name = TrimBlanks(edit_->text().toStdString());
  // The length limit applies only when the active release is Release::Current.
  const bool limitLength = ActiveRelease().release == Release::Current;
  if (const auto refusal = TemplateNameRefusal(name, limitLength)) {
    Messages().Show({FromUtf8(refusal->text),
                     refusal->information ? MessageService::Icon::Information : MessageService::Icon::None,
                     MessageService::Buttons::Ok});
    return;
  }
  const QString qname = QString::fromStdString(name);
  // Exists looks only at user templates, so a name shared with a built-in template brings no
  // question.
  if (library_.Exists(name)) {
    const QString question = QStringLiteral("模板“%1”已存在，是否覆盖原来的模板？").arg(qname);
    if (Messages().Ask(question, MessageService::Buttons::YesNo) != MessageService::Answer::Yes) {
      // Declining keeps the dialog open, with focus on the edit so another name can be entered.
      edit_->setFocus();
      return;
    }
  }
  // name_ is set only on acceptance and stays empty otherwise.
  name_ = qname;
  QDialog::accept();
}
