/*
 * Opens a block's property dialog and applies the result to the document. EditBlockProperties
 * picks the dialog through DialogKindFor and CreateBlockDialog and runs it through the given
 * runner, which ExecDialog provides as a modal exec. It writes the result into a copy of the
 * block, and only after the host has pushed an undo snapshot does it copy the changed parameters
 * into the real block and regenerate the program text. DocumentBlockPropertiesHost forwards those
 * two steps to the document.
 */
#include "editor/BlockProperties.h"

#include <cstring>

#include "editor/BlockDialogKind.h"
#include "editor/DisplayDialogs.h"
#include "editor/ExpressionDialogs.h"
#include "editor/MotorDialogs.h"
#include "editor/MusicDialog.h"
#include "editor/ParameterDialogs.h"
#include "editor/PlayDialog.h"
#include "editor/PortDialogs.h"
#include "document/VendrelDoc.h"

namespace {

// The fields a property dialog may change.
bool SameParameters(const CBlock& a, const CBlock& b) {
  // memcmp compares the float's bits, so a NaN matches itself and 0.0 differs from -0.0, where ==
  // would report a NaN as changed every time.
  return a.m_nParam == b.m_nParam && std::memcmp(&a.m_fParam, &b.m_fParam, sizeof a.m_fParam) == 0 &&
         a.m_strName == b.m_strName && a.m_nVarFlags == b.m_nVarFlags && a.m_nPort == b.m_nPort;
}

// Only these five fields go back into the block; its kind, grid place and links stay as they were.
void CopyParameters(const CBlock& from, CBlock& to) {
  to.m_nParam = from.m_nParam;
  to.m_fParam = from.m_fParam;
  to.m_strName = from.m_strName;
  to.m_nVarFlags = from.m_nVarFlags;
  to.m_nPort = from.m_nPort;
}

}  // namespace

// Pushes onto the undo stack and empties the redo stack.
bool DocumentBlockPropertiesHost::PushUndoSnapshot() { return document_.PushSnapshot(false, true); }

void DocumentBlockPropertiesHost::UpdateProgramText() { document_.UpdateProgramText(); }

std::unique_ptr<BlockDialog> CreateBlockDialog(const CBlock& block, QWidget* parent) {
  // CalledProgram and None give null, so the caller opens nothing.
  switch (DialogKindFor(block.m_nKind)) {
    case BlockDialogKind::Code:
      return std::make_unique<CCodeSegmentDlg>(block, parent);
    case BlockDialogKind::Condition:
      return std::make_unique<CIfDialog>(block, parent);
    case BlockDialogKind::Assignment:
      return std::make_unique<COther1Dialog>(block, parent);
    case BlockDialogKind::Sensor:
      return std::make_unique<CSensor1Dialog>(block, parent);
    case BlockDialogKind::UartInit:
      return std::make_unique<UartInit>(block, parent);
    case BlockDialogKind::Motor1:
      return std::make_unique<CMotor1Dialog>(block, parent);
    case BlockDialogKind::Motor2:
      return std::make_unique<CMotor2Dialog>(block, parent);
    case BlockDialogKind::Motor3:
      return std::make_unique<CMotor3Dialog>(block, parent);
    case BlockDialogKind::Music:
      return std::make_unique<CMusicDialog>(block, parent);
    case BlockDialogKind::Pen:
      return std::make_unique<CPenDialog>(block, parent);
    case BlockDialogKind::ColorLed:
      return std::make_unique<CColorLED>(block, parent);
    case BlockDialogKind::Output:
      return std::make_unique<COnoffDialog>(block, parent);
    case BlockDialogKind::Delay:
      return std::make_unique<CTimeDialog>(block, parent);
    case BlockDialogKind::Repeat:
      return std::make_unique<CForDialog>(block, parent);
    case BlockDialogKind::LedDisplay:
      return std::make_unique<CViewVar>(block, parent);
    case BlockDialogKind::Audio:
      return std::make_unique<CMusic1Dialog>(block, parent);
    case BlockDialogKind::LcdDisplay:
      return std::make_unique<CViewVar1>(block, parent);
    case BlockDialogKind::CalledProgram:
    case BlockDialogKind::None:
      break;
  }
  return nullptr;
}

int ExecDialog(BlockDialog& dialog) { return dialog.exec(); }

void EditBlockProperties(CBlock& block, BlockPropertiesHost& host, const DialogRunner& run) {
  if (DialogKindFor(block.m_nKind) == BlockDialogKind::CalledProgram) {
    host.ShowCalledProgram(block.m_nParam);
  } else if (std::unique_ptr<BlockDialog> dialog = CreateBlockDialog(block, host.DialogParent())) {
    if (run(*dialog) == QDialog::Accepted) {
      // The dialog writes into a copy, so a failed snapshot push leaves the real block untouched.
      CBlock edited = block;
      dialog->WriteTo(edited);
      // OK is one undo step even when nothing changed; only the code dialog
      // leaves an unchanged text alone.
      const bool unchangedCode = DialogKindFor(block.m_nKind) == BlockDialogKind::Code && SameParameters(edited, block);
      // The snapshot is taken before the change, so undo brings back the old values; if the push
      // fails, the edit is dropped.
      if (!unchangedCode && host.PushUndoSnapshot()) {
        CopyParameters(edited, block);
        host.UpdateProgramText();
      }
    }
  }
  // This runs on every path, cancel and calls included.
  host.RefreshCurrentBlockText();
}
