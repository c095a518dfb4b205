/*
 * Binds the field window's edit, add and template commands to the view, each with an update
 * handler that enables or checks its item from the core's mode, and implements the dialogs and
 * message boxes that the view's logic and the edit commands ask for. Add commands run a chooser
 * dialog and hand the chosen kind to the core's StartPlacing, while template commands go through
 * the TemplateLibrary and FieldEditCommands. Every modal dialog runs through the replaceable
 * runner, so a test can answer it. The Delete key is caught by an event filter on the view and
 * turned into a posted delete.
 */
#include "fieldview/FieldWindowCommands.h"

#include <QDialog>
#include <QKeyEvent>

#include "resources/CommandIds.h"
#include "editor/TemplateDialogs.h"
#include "fieldview/AddObjectDialogs.h"
#include "fieldview/FieldDialogSupport.h"
#include "fieldview/MapTemplateDialog.h"
#include "fieldview/ModifyObjectDialogs.h"
#include "fieldview/RunDialogs.h"
#include "fieldview/SettingsDialogs.h"
#include "fieldview/SimulateView.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "platform/Posting.h"
#include "program/DataFolder.h"

namespace {

std::filesystem::path PathOf(const QString& folder) {
  // Going through UTF-8 and a u8string keeps non-ASCII folder names intact in the path.
  const QByteArray utf8 = folder.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::unique_ptr<AddKindDialog> AddDialogFor(ThingDialog group, QWidget* parent) {
  switch (group) {
    case ThingDialog::Obstacle:
      return std::make_unique<CEditWall>(parent);
    case ThingDialog::Band:
      return std::make_unique<CEditRoad>(parent);
    case ThingDialog::Source:
      return std::make_unique<CEditSensor>(parent);
    case ThingDialog::None:
      break;
  }
  // ThingDialog::None opens no dialog, and OnAddKind then does nothing.
  return nullptr;
}

// The add buttons show pressed while objects of their group are placed.
bool PlacingIn(int kind, ThingDialog group) {
  const auto list = ListForKind(kind);
  switch (group) {
    case ThingDialog::Obstacle:
      return list == FieldList::Walls;
    case ThingDialog::Band:
      return list == FieldList::Bands;
    case ThingDialog::Source:
      // The source group covers any kind whose list is neither walls nor bands; a kind with no
      // list checks no button.
      return list && list != FieldList::Walls && list != FieldList::Bands;
    case ThingDialog::None:
      break;
  }
  return false;
}

}  // namespace

// Members are built in declaration order, so clipboard_ exists before edit_ takes it. The
// templates come from the user data folder and the program folder's template subfolder, and
// dialogs run with exec() until SetDialogRunner replaces it.
FieldWindowCommands::FieldWindowCommands(CSimulateView& view)
    : view_(view),
      edit_(view.core(), clipboard_, *this),
      templates_(UserDataFolder(), PathOf(ProgramFolder()) / "template", kMapTemplateFolder,
                 kMapTemplateExtension, kMapTemplateFileKind),
      runDialog_([](QDialog& dialog) { return dialog.exec(); }) {
  // The filter lets eventFilter see the view's key presses.
  view_.installEventFilter(this);
  BindEditCommands();
  BindFileCommands();
}

FieldWindowCommands::~FieldWindowCommands() = default;

void FieldWindowCommands::BindEditCommands() {
  FieldViewCore& core = view_.core();
  view_.OnCommand(Cmd::kEditCut, [this] { edit_.Cut(); });
  view_.CommandTarget::OnUpdate(Cmd::kEditCut, [this](CommandUpdate& u) { u.Enable(edit_.CanCutOrCopy()); });
  view_.OnCommand(Cmd::kEditCopy, [this] { edit_.CopySelection(); });
  view_.CommandTarget::OnUpdate(Cmd::kEditCopy, [this](CommandUpdate& u) { u.Enable(edit_.CanCutOrCopy()); });
  view_.OnCommand(Cmd::kEditPaste, [this] { edit_.Paste(); });
  view_.CommandTarget::OnUpdate(Cmd::kEditPaste, [this](CommandUpdate& u) { u.Enable(edit_.CanPaste()); });
  view_.OnCommand(Cmd::kEditSelectAll, [this] { edit_.SelectAll(); });
  view_.OnCommand(Cmd::kDeleteObject, [this] { edit_.DeleteObjects(); });
  view_.CommandTarget::OnUpdate(Cmd::kDeleteObject, [this](CommandUpdate& u) { u.Enable(edit_.CanEdit()); });
  view_.OnCommand(Cmd::kClearObjects, [this] { OnClearField(); });
  view_.CommandTarget::OnUpdate(Cmd::kClearObjects, [this](CommandUpdate& u) { u.Enable(edit_.CanEdit()); });
  view_.OnCommand(Cmd::kModifyObject, [this] { edit_.ModifyObject(); });
  view_.CommandTarget::OnUpdate(Cmd::kModifyObject, [this](CommandUpdate& u) { u.Enable(edit_.CanModify()); });
  view_.OnCommand(Cmd::kAddObject, [this] { OnAddObject(); });
  // Add Object shows checked while the core is in creating mode, whatever kind is being placed.
  view_.CommandTarget::OnUpdate(Cmd::kAddObject, [&core](CommandUpdate& u) {
    u.Enable(!core.InSimulation());
    u.SetCheck(core.mode() == EDIT_CREATING);
  });
  const std::pair<int, ThingDialog> adds[] = {
      {Cmd::kAddObstacle, ThingDialog::Obstacle},
      {Cmd::kAddColourBand, ThingDialog::Band},
      {Cmd::kAddSensorSource, ThingDialog::Source},
  };
  for (const auto& add : adds) {
    const int id = add.first;
    const ThingDialog group = add.second;
    view_.OnCommand(id, [this, group] { OnAddKind(group); });
    view_.CommandTarget::OnUpdate(id, [&core, group](CommandUpdate& u) {
      u.Enable(!core.InSimulation());
      // A group's button is checked only when the kind being placed belongs to that group.
      u.SetCheck(core.mode() == EDIT_CREATING && PlacingIn(core.edit().placeKind(), group));
    });
  }
  view_.OnCommand(Cmd::kSaveToTemplates, [this] { OnSaveMapTemplate(); });
  view_.CommandTarget::OnUpdate(Cmd::kSaveToTemplates, [this](CommandUpdate& u) { u.Enable(edit_.CanEdit()); });
  view_.OnCommand(Cmd::kLoadFromTemplates, [this] { OnLoadMapTemplate(); });
  view_.CommandTarget::OnUpdate(Cmd::kLoadFromTemplates, [this](CommandUpdate& u) { u.Enable(edit_.CanEdit()); });
}

bool FieldWindowCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !view_.core().InSimulation() && !view_.BuilderShown()) {
    // The delete is posted rather than run here, so it happens after the key event finishes, and
    // the event is still passed on rather than consumed. Nothing is posted during a run or while
    // the builder is shown.
    PostCall(this, [this] { edit_.DeleteObjects(); });
  }
  return QObject::eventFilter(watched, event);
}

// ---- add dialogs ------------------------------------------------------------------

void FieldWindowCommands::OnAddKind(ThingDialog group) {
  const auto dialog = AddDialogFor(group, &view_);
  // A cancelled dialog leaves the mode as it is.
  if (!dialog || Run(*dialog) != QDialog::Accepted) return;
  view_.core().StartPlacing(dialog->ChosenKind());
}

void FieldWindowCommands::OnAddObject() {
  CSetThing dialog(&view_);
  if (Run(dialog) != QDialog::Accepted) return;
  view_.core().StartPlacing(dialog.ChosenKind());
}

void FieldWindowCommands::OnClearField() { edit_.ClearField(); }

// ---- map templates ----------------------------------------------------------------

void FieldWindowCommands::OnSaveMapTemplate() {
  CTemplateNameDlg dialog(templates_, QString(), &view_);
  if (Run(dialog) != QDialog::Accepted) return;
  // On a failed write, a stop message names the template.
  if (!templates_.Write(dialog.Name().toStdString(), edit_.StoreTemplate())) {
    Messages().Stop(QStringLiteral("无法创建文件“%1”。").arg(dialog.Name()));
  }
}

void FieldWindowCommands::OnLoadMapTemplate() {
  const FieldObjectLists* field = view_.core().field();
  // Without a bound field there is nothing to load into.
  if (!field) return;
  CTemplateBrowseDlg browse(templates_, TEMPLATE_IMAGE_MAP, &view_);
  if (Run(browse) != QDialog::Accepted) return;
  MapTemplateMode mode = MapTemplateMode::Merge;
  // An empty field skips the mode question and merges, and cancelling that question abandons the
  // load.
  if (!AreFieldListsEmpty(*field)) {
    CMapTemplateUseModeSelectDlg modeDialog(&view_);
    if (Run(modeDialog) != QDialog::Accepted) return;
    mode = modeDialog.Mode();
  }
  const FileRead file = templates_.Read(browse.ChosenName().toStdString(), browse.ChosenIsSystem());
  // Unreadable is tested before the general failure so that a file that cannot be opened gets its
  // own message naming it, and any other failure reports an invalid format.
  if (file.outcome == FileRead::Outcome::Unreadable) {
    Messages().Stop(QStringLiteral("无法打开文件“%1”。").arg(browse.ChosenName()));
    return;
  }
  if (!file) {
    Tell(MapTemplateMessage(MapTemplateResult::InvalidFormat), Icon::Error);
    return;
  }
  edit_.LoadTemplate(file.bytes, mode);
}

// ---- dialogs the view's logic opens ----------------------------------------------------

PropertyDialogResult FieldWindowCommands::EditObject(CThing& thing, float visibleHeight) {
  // Bezier walls and bands get their own dialog; in both branches a delete request counts only
  // when the dialog was accepted.
  if (thing.m_kind == THING_BEZIER_WALL || thing.m_kind == THING_BEZIER_BAND) {
    CModBezierThing dialog(thing, visibleHeight, &view_);
    const bool accepted = Run(dialog) == QDialog::Accepted;
    return {accepted, accepted && dialog.deleteRequested()};
  }
  CModThing dialog(thing, visibleHeight, &view_);
  const bool accepted = Run(dialog) == QDialog::Accepted;
  return {accepted, accepted && dialog.deleteRequested()};
}

bool FieldWindowCommands::EditStartAngles(std::array<float, kMaxMainPrograms>& degrees) {
  return RunStartAnglesDialog(&view_, degrees);
}

void FieldWindowCommands::ChooseMainPrograms(const ProgramList& programs, ExcludedMainPrograms& excluded) {
  RunMainProgramChoice(&view_, programs, excluded);
}

// ---- boxes ------------------------------------------------------------------------

void FieldWindowCommands::Tell(std::string_view text, Icon icon) {
  // Only Error shows the stop icon; every other icon shows none.
  Messages().Show({Qt8(text), icon == Icon::Error ? MessageService::Icon::Stop : MessageService::Icon::None,
                   MessageService::Buttons::Ok});
}

bool FieldWindowCommands::AskOkCancel(std::string_view text, std::string_view caption) {
  MessageService::Box box{Qt8(text), MessageService::Icon::Question, MessageService::Buttons::OkCancel};
  box.caption = Qt8(caption);
  // True only for OK; closing the box any other way gives false.
  return Messages().Show(box) == MessageService::Answer::Ok;
}

bool FieldWindowCommands::AskYesNo(std::string_view text, bool defaultNo) {
  MessageService::Box box{Qt8(text), MessageService::Icon::Question, MessageService::Buttons::YesNo};
  // True only for a Yes answer.
  box.defaultNo = defaultNo;
  return Messages().Show(box) == MessageService::Answer::Yes;
}
