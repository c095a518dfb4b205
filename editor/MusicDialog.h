#pragma once

#include <array>

#include "editor/BlockDialog.h"
#include "editor/NoteList.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;

// The music block's note list: notes are composed from the note, beat,
// sharp and tempo controls and added, inserted, modified or deleted in the
// list; the port is an output port P1..P8.
class CMusicDialog : public BlockDialog {
  Q_OBJECT

 public:
  CMusicDialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override;

  void OnAddNote();
  void OnInsertNote();
  void OnModifyNote();
  void OnDeleteNote();
  void SetTempoForAll(int tempo);

 protected:
  bool ReadControls() override;

 private:
  NoteItem ComposeNote() const;
  void FillNoteList();

  NoteListModel notes_;
  int portIndex_;
  QListWidget* list_;
  QButtonGroup* note_;
  std::array<QCheckBox*, 7> beats_{};
  QButtonGroup* tempo_;
  QCheckBox* sharp_;
  QComboBox* port_;
};
