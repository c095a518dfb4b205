#pragma once

#include <functional>
#include <memory>

#include "program/Block.h"

class BlockDialog;
class CVendrelDoc;
class QWidget;

// What the block property dispatcher needs from the programming view and
// its document.
class BlockPropertiesHost {
 public:
  virtual ~BlockPropertiesHost() = default;

  // The window that owns the modal dialogs.
  virtual QWidget* DialogParent() = 0;
  // An undo snapshot of the programs, the redo stack emptied, before a
  // block changes; false (the user told) when it could not be stored, and
  // the block must then stay as it is.
  virtual bool PushUndoSnapshot() = 0;
  // The program text regenerated after a block changed.
  virtual void UpdateProgramText() = 0;
  // A call block: its program (by program-list index) becomes current with
  // both undo stacks emptied, and the chart of its group shows.
  virtual void ShowCalledProgram(int programIndex) = 0;
  // The current chart redraws the current block's description.
  virtual void RefreshCurrentBlockText() = 0;
};

// The undo and text operations from the program document; the view adds
// what concerns its charts.
class DocumentBlockPropertiesHost : public BlockPropertiesHost {
 public:
  explicit DocumentBlockPropertiesHost(CVendrelDoc& document) : document_(document) {}
  bool PushUndoSnapshot() override;
  void UpdateProgramText() override;

 protected:
  CVendrelDoc& document_;
};

// The property dialog of the block's kind, filled from the block; null for
// kinds without one (calls included).
std::unique_ptr<BlockDialog> CreateBlockDialog(const CBlock& block, QWidget* parent);

// Runs a dialog modally; tests put a runner in that works the controls.
using DialogRunner = std::function<int(BlockDialog& dialog)>;
int ExecDialog(BlockDialog& dialog);

// The only way a block's parameters change: the dialog of its kind, and on
// OK one undo snapshot, the new values and the program text regenerated (the
// code dialog skips all three when its text is unchanged). Cancel changes nothing. A call block
// shows the program it calls instead.
void EditBlockProperties(CBlock& block, BlockPropertiesHost& host, const DialogRunner& run = ExecDialog);
