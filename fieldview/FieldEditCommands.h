#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fieldview/FieldViewCore.h"
#include "fieldview/MapTemplate.h"
#include "program/BlockClipboard.h"

// The boxes the field's edit commands show.
class FieldCommandPrompts {
 public:
  virtual ~FieldCommandPrompts() = default;
  enum class Icon { None, Error };
  // A box with the application's title and an OK button.
  virtual void Tell(std::string_view text, Icon icon) = 0;
  // A question with OK and Cancel under `caption`; true for OK.
  virtual bool AskOkCancel(std::string_view text, std::string_view caption) = 0;
};

// The field view's edit commands over its logic: cut, copy and paste on the
// private clipboard format, select all, delete, clear, modify, and loading
// and saving map templates. Each change of the field pushes an undo
// snapshot first.
class FieldEditCommands {
 public:
  FieldEditCommands(FieldViewCore& core, BlockClipboard& clipboard, FieldCommandPrompts& prompts);

  // Outside simulation mode.
  bool CanEdit() const;
  bool CanCutOrCopy() const;
  bool CanPaste() const;
  // Exactly one object selected.
  bool CanModify() const;

  // The selection onto the clipboard; false (after telling why) when
  // nothing is selected or the clipboard did not take it.
  bool CopySelection();
  // Copies, and deletes the selection only once it is on the clipboard.
  void Cut();
  // The clipboard's objects join the field where they were copied from and
  // become the selection. A damaged block changes nothing.
  void Paste();
  void SelectAll();
  void DeleteObjects();
  // After the question "是否确定清除??".
  void ClearField();
  void ModifyObject();

  // The field as a template file.
  Bytes StoreTemplate();
  // Reads the template aside first; only a whole template changes the
  // field, empties both undo stacks and marks the document modified.
  // False (after the message) when the file was refused.
  bool LoadTemplate(std::span<const std::uint8_t> bytes, MapTemplateMode mode);

 private:
  void RedrawAndPresent();

  FieldViewCore& core_;
  BlockClipboard& clipboard_;
  FieldCommandPrompts& prompts_;
};
