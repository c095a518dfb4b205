/*
 * Carries out the field view's menu commands on the field held by FieldViewCore, reading the
 * selection from the core's edit controller and the private format from BlockClipboard. Paste,
 * delete, clear and modify push an undo snapshot before changing anything and stop when the core
 * refuses it; loading a template instead empties the undo stacks. Before the lists change, the
 * commands end any drag gesture or reset the edit mode, so the selection never keeps pointers into
 * objects about to go. Each change ends with RedrawAndPresent, which redraws the changed field and
 * then presents the frame.
 */
#include "fieldview/FieldEditCommands.h"

#include "fieldview/FieldClipboard.h"
#include "fieldview/MappedRoom.h"

namespace {

// Select all takes the lists in the order the view draws them: colour
// bands first, then walls, then the sources in file order.
constexpr std::array kSelectAllOrder = {
    FieldList::Bands,     FieldList::Walls, FieldList::Light,    FieldList::Sound, FieldList::Magnet,
    FieldList::Vibration, FieldList::Humidity, FieldList::Smoke, FieldList::Human, FieldList::Fire,
    FieldList::LightGate, FieldList::Pressure, FieldList::Bump,
};

}  // namespace

FieldEditCommands::FieldEditCommands(FieldViewCore& core, BlockClipboard& clipboard, FieldCommandPrompts& prompts)
    : core_(core), clipboard_(clipboard), prompts_(prompts) {}

bool FieldEditCommands::CanEdit() const { return !core_.InSimulation() && core_.field() != nullptr; }

bool FieldEditCommands::CanCutOrCopy() const { return CanEdit() && !core_.edit().selection().empty(); }

// Only checks that the format is on the clipboard; whether its bytes decode is found out by Paste.
bool FieldEditCommands::CanPaste() const { return CanEdit() && clipboard_.HasFormat(kFieldClipFormat); }

bool FieldEditCommands::CanModify() const { return CanEdit() && core_.edit().selection().size() == 1; }

void FieldEditCommands::RedrawAndPresent() {
  core_.RedrawFieldChanges();
  core_.PresentFrame();
}

// The whole selection is encoded as one block; an empty selection or a refused SetData each
// produce a message and false, so Cut deletes nothing.
bool FieldEditCommands::CopySelection() {
  const std::vector<CThing*>& selection = core_.edit().selection();
  if (selection.empty()) {
    prompts_.Tell("没有被选择", FieldCommandPrompts::Icon::None);
    return false;
  }
  if (!clipboard_.SetData(kFieldClipFormat, EncodeFieldClipboard(selection))) {
    prompts_.Tell("复制失败", FieldCommandPrompts::Icon::None);
    return false;
  }
  return true;
}

void FieldEditCommands::Cut() {
  // What is not on the clipboard is not deleted.
  if (CopySelection()) DeleteObjects();
}

void FieldEditCommands::Paste() {
  FieldObjectLists* field = core_.field();
  if (!field) return;
  const BlockClipboard::Contents contents = clipboard_.GetData(kFieldClipFormat);
  // The clipboard could not be read: a snapshot is still pushed, and the failure is told only when
  // that push succeeded.
  if (contents.status == BlockClipboard::Status::Unavailable) {
    if (core_.PushUndoSnapshot()) prompts_.Tell("粘贴失败", FieldCommandPrompts::Icon::None);
    return;
  }
  if (contents.status == BlockClipboard::Status::Absent) {
    (void)core_.PushUndoSnapshot();  // the record is all it leaves; a failed one has said so
    return;
  }
  auto things = DecodeFieldClipboard(contents.bytes);
  // A block that does not decode is reported before any snapshot, so the undo stack and the field
  // stay as they were.
  if (!things) {
    prompts_.Tell("粘贴失败", FieldCommandPrompts::Icon::None);
    return;
  }
  if (!core_.PushUndoSnapshot()) return;
  // Ending the gesture cancels the edit clones of a drag in progress before the selection is
  // replaced.
  core_.edit().EndGesture();
  std::vector<CThing*> pasted;
  for (auto& thing : *things) {
    // Kinds that belong to no list are dropped.
    if (CThing* added = AddToField(*field, std::move(thing))) pasted.push_back(added);
  }
  // The selection becomes exactly the pasted objects; if every kind was dropped it is left empty.
  core_.edit().SetSelection(std::move(pasted));
  RedrawAndPresent();
}

void FieldEditCommands::SelectAll() {
  FieldObjectLists* field = core_.field();
  if (!field) return;
  core_.edit().EndGesture();
  std::vector<CThing*> all;
  std::size_t count = 0;
  // Counted first so that one reservation covers every list before the pointers are pushed.
  for (FieldList list : kSelectAllOrder) count += (*field)[list].size();
  ReserveMapped(all, count);
  for (FieldList list : kSelectAllOrder) {
    for (const auto& thing : (*field)[list]) all.push_back(thing.get());
  }
  core_.edit().SetSelection(std::move(all));
  RedrawAndPresent();
}

void FieldEditCommands::DeleteObjects() {
  if (!core_.field() || !core_.PushUndoSnapshot()) return;
  // Copied by value because RemoveFieldObjects also erases from the selection it would otherwise
  // be reading.
  const std::vector<CThing*> selected = core_.edit().selection();
  core_.edit().RemoveFieldObjects(selected);
  RedrawAndPresent();
}

void FieldEditCommands::ClearField() {
  FieldObjectLists* field = core_.field();
  if (!field) return;
  // The question comes before the snapshot, so Cancel leaves no undo record.
  if (!prompts_.AskOkCancel("是否确定清除??", "提示") || !core_.PushUndoSnapshot()) return;
  // Clears the selection before the lists it points into are emptied.
  core_.edit().ResetEditMode();
  ClearFieldLists(*field);
  RedrawAndPresent();
}

void FieldEditCommands::ModifyObject() {
  if (!CanModify()) return;
  CThing* thing = core_.edit().selection().front();
  // The snapshot is taken before the dialog opens, so a cancelled dialog still leaves an undo
  // record.
  if (!core_.PushUndoSnapshot()) return;
  const PropertyDialogResult result = core_.EditProperties(*thing);
  if (result.accepted && result.deleteRequested) {
    // The selection is cleared before the object is removed so it holds no pointer to it.
    core_.edit().ClearSelection();
    core_.edit().RemoveFieldObject(thing);
  }
  RedrawAndPresent();
}

Bytes FieldEditCommands::StoreTemplate() {
  FieldObjectLists* field = core_.field();
  if (!field) return {};
  return StoreMapTemplate(*field);
}

bool FieldEditCommands::LoadTemplate(std::span<const std::uint8_t> bytes, MapTemplateMode mode) {
  FieldObjectLists* field = core_.field();
  if (!field) return false;
  FieldObjectLists loaded;
  // Reading into a separate set of lists means a refused file leaves the field untouched.
  const MapTemplateResult result = ReadMapTemplate(bytes, loaded);
  if (result != MapTemplateResult::Loaded) {
    prompts_.Tell(MapTemplateMessage(result), FieldCommandPrompts::Icon::Error);
    return false;
  }
  // The selection points into the lists about to change.
  core_.edit().ResetEditMode();
  // In Clear mode the old objects go first; in any other mode the loaded ones are appended to what
  // is there.
  if (mode == MapTemplateMode::Clear) ClearFieldLists(*field);
  AppendFieldLists(*field, std::move(loaded));
  // No snapshot is pushed here; both undo stacks are emptied instead.
  core_.undoStacks().Clear();
  core_.MarkFieldEdited();
  core_.MarkDocumentModified();
  RedrawAndPresent();
  return true;
}
