/*
 * Carries out DecideLeaveField for a field view: it gathers the field's path relative to its
 * program, the program's linked path, the view's edited flag and the document's modified flag,
 * then acts on the decision. Only the cases that fall through to the end clear the edited flag and
 * close the document; the builder case, a cancelled question or a failed save leave the field
 * open.
 */
#include "legacy/LeaveOrCloseField.h"

#include "fieldview/FieldSites.h"
#include "fieldview/SimulateDoc.h"
#include "fieldview/SimulateView.h"
#include "legacy/LeaveField.h"
#include "platform/MessageService.h"
#include "document/VendrelDoc.h"

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void LeaveOrCloseField(CSimulateView& view) {
  auto* field = qobject_cast<CSimulateDoc*>(view.GetDocument());
  if (field == nullptr) return;
  LeaveFieldState state;
  // Without a program both paths stay empty, so the field never counts as linked.
  if (const CVendrelDoc* program = field->Site().FieldProgram()) {
    // A field never saved has no path name and so no relative path.
    if (!field->GetPathName().isEmpty()) state.relativePath = program->MakePathRelative(field->GetPathName().toStdString());
    state.linkedPath = program->m_strFieldPath;
  }
  state.fieldEdited = view.core().FieldEdited();
  state.modified = field->IsModified();
  switch (DecideLeaveField(state)) {
    case LeaveFieldAction::LeaveBuilder: return;
    case LeaveFieldAction::ReturnToProgram: view.ReturnToProgram(); return;
    case LeaveFieldAction::AskUnlinkedSave: {
      const MessageService::Answer answer = Messages().Show({Text(kUnlinkedFieldQuestion), MessageService::Icon::Question,
                                                             MessageService::Buttons::YesNoCancel,
                                                             Text(kLeaveFieldCaption)});
      if (answer == MessageService::Answer::Cancel) return;
      // Yes followed by a failed save keeps the field open; No closes it without saving.
      if (answer == MessageService::Answer::Yes && !field->DoFileSave()) return;
      break;
    }
    case LeaveFieldAction::AskSaveLinked:
      if (!field->SaveModified()) return;
      break;
    case LeaveFieldAction::Close: break;
  }
  view.core().ClearFieldEdited();
  field->OnCloseDocument();
}
