/*
 * Edits a music block's note string. The dialog keeps a note list model built from the block's
 * name field. The note radios, beat boxes, sharp box and tempo radios compose one note, and the
 * four buttons add, insert, modify or delete it in the model, then mirror the change in the list
 * widget. WriteTo writes the model's notes and the chosen port back to the block. Each handler
 * first selects the widget's current row in the model, so the model acts on the row the user
 * highlighted.
 */
#include "editor/MusicDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "editor/ChoiceControls.h"
#include "editor/DialogLists.h"
#include "platform/DialogTemplate.h"

namespace {

// The note radios' control ids: the rest, then the low, middle and high
// rows from 1 to 7.
constexpr int kNoteIds[22] = {1106, 1104, 1105, 1019, 1020, 1021, 1022, 1023, 1100, 1101, 1009,
                              1010, 1011, 1012, 1013, 1102, 1103, 1014, 1015, 1016, 1017, 1018};
// Note columns start at x 46 and step 21, so the seventh column (index 6) stands at 46 + 126 =
// 172.
constexpr int kColumnX = 46;
constexpr int kColumnStep = 21;

}  // namespace

CMusicDialog::CMusicDialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), notes_(block.m_strName), portIndex_(block.m_nPort), note_(new QButtonGroup(this)),
      tempo_(new QButtonGroup(this)) {
  SetUpDialog(this, QStringLiteral("音乐编辑"), 346, 214);

  // A group's title stands above its frame here, so its first row starts
  // a title's height below the group's top.
  Place(new QGroupBox(QStringLiteral("音符"), this), 7, 7, 200, 92);
  auto* rest = Place(new QRadioButton(QStringLiteral("休止符"), this), 14, 25, 50, 10, kNoteIds[0]);
  note_->addButton(rest, 0);
  sharp_ = Place(new QCheckBox(QStringLiteral("#"), this), 168, 25, 30, 10, 1136);
  for (int column = 0; column < 7; ++column) {
    auto* label = Place(new QLabel(QString::number(column + 1), this), kColumnX + kColumnStep * column, 39, 10, 8);
    label->setAlignment(Qt::AlignCenter);
  }
  const char* const kRows[] = {"低音", "中音", "高音"};
  for (int row = 0; row < 3; ++row) {
    const int y = 52 + 15 * row;
    Place(new QLabel(QString::fromUtf8(kRows[row]), this), 14, y, 26, 8);
    for (int column = 0; column < 7; ++column) {
      // The group id is the note's index: the rest is 0, and the middle row's fourth note is 1 + 7
      // + 3 = 11. ComposeNote reads this id back as the note.
      const int index = 1 + 7 * row + column;
      note_->addButton(Place(new QRadioButton(this), kColumnX + kColumnStep * column, y - 1, 12, 10, kNoteIds[index]),
                       index);
    }
  }

  Place(new QGroupBox(QStringLiteral("节拍"), this), 7, 102, 200, 78);
  const char* const kBeats[] = {"四拍", "二拍", "一拍", "二分之一拍", "四分之一拍", "八分之一拍", "十六分之一拍"};
  // Three rows: the whole beats, then the fractions by their length.
  const struct {
    int x, y, width;
  } kBeatPlaces[] = {{14, 121, 44}, {76, 121, 44}, {138, 121, 44}, {14, 135, 60},
                     {76, 135, 60}, {138, 135, 60}, {14, 149, 66}};
  for (int i = 0; i < 7; ++i) {
    const auto& place = kBeatPlaces[i];
    // Beat box i is beats_[i] with id 1129 + i, so ComposeNote's array follows the captions'
    // order.
    beats_[static_cast<std::size_t>(i)] =
        Place(new QCheckBox(QString::fromUtf8(kBeats[i]), this), place.x, place.y, place.width, 10, 1129 + i);
  }
  const char* const kTempos[] = {"慢", "中", "快"};
  for (int t = 0; t < 3; ++t) {
    auto* radio = Place(new QRadioButton(QString::fromUtf8(kTempos[t]), this), 14 + 62 * t, 165, 40, 10, 1137 + t);
    tempo_->addButton(radio, t);
    // Clicking a tempo changes the tempo of every note in the list, not only the note being
    // composed.
    connect(radio, &QRadioButton::clicked, this, [this, t] { SetTempoForAll(t); });
  }

  Place(new QGroupBox(QStringLiteral("音符表"), this), 212, 7, 127, 173);
  list_ = Place(new QListWidget(this), 218, 24, 115, 113, 1126);
  QFont listFont = list_->font();
  // Names are padded to ten bytes: a monospaced face keeps the beats in a column.
  listFont.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("宋体")});
  list_->setFont(listFont);
  const struct {
    const char* caption;
    int id;
    int x, y;
    void (CMusicDialog::*handler)();
  } kButtons[] = {
      {"添加", 1127, 218, 142, &CMusicDialog::OnAddNote},
      {"插入", 1060, 278, 142, &CMusicDialog::OnInsertNote},
      {"修改", 1050, 218, 160, &CMusicDialog::OnModifyNote},
      {"删除", 1052, 278, 160, &CMusicDialog::OnDeleteNote},
  };
  for (const auto& b : kButtons) {
    auto* button = Place(new QPushButton(QString::fromUtf8(b.caption), this), b.x, b.y, 55, 14, b.id);
    // Without this, a focused button would become the dialog's default, and Enter would press it
    // instead of OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, b.handler);
  }

  Place(new QLabel(QStringLiteral("选择端口:"), this), 12, 192, 46, 8);
  port_ = Place(new QComboBox(this), 60, 190, 50, 100, 1006);
  FillCombo(port_, MainPortList(), portIndex_);
  AddOkButton(this, 218, 192);
  AddCancelButton(this, 283, 192);

  // The rest starts checked, so a note is chosen before the first button is pressed.
  note_->button(0)->setChecked(true);
  FillNoteList();
}

void CMusicDialog::FillNoteList() {
  list_->clear();
  for (const std::string& line : notes_.Lines()) list_->addItem(QString::fromStdString(line));
  // The widget's row follows the model's selection; a tempo radio is checked only when the model's
  // tempo names one of the three buttons.
  list_->setCurrentRow(notes_.Selection());
  if (QAbstractButton* tempo = tempo_->button(notes_.Tempo())) tempo->setChecked(true);
}

NoteItem CMusicDialog::ComposeNote() const {
  std::array<bool, 7> beats{};
  for (std::size_t i = 0; i < beats.size(); ++i) beats[i] = beats_[i]->isChecked();
  // checkedId is -1 when nothing is checked, and max turns that into the rest and the first tempo
  // (0).
  return {std::max(note_->checkedId(), 0), DurationOfBeats(beats), sharp_->isChecked() ? 1 : 0,
          std::max(tempo_->checkedId(), 0)};
}

void CMusicDialog::OnAddNote() {
  notes_.Add(ComposeNote());
  // Only the new last line is added to the widget, instead of refilling the whole list.
  list_->addItem(QString::fromStdString(notes_.Lines().back()));
  list_->setCurrentRow(notes_.Selection());
}

void CMusicDialog::OnInsertNote() {
  // currentRow is -1 when no row is highlighted; the model receives it as it is.
  notes_.Select(list_->currentRow());
  notes_.Insert(ComposeNote());
  list_->insertItem(notes_.Selection(), QString::fromStdString(notes_.Lines()[static_cast<std::size_t>(notes_.Selection())]));
  list_->setCurrentRow(notes_.Selection());
}

void CMusicDialog::OnModifyNote() {
  notes_.Select(list_->currentRow());
  notes_.Modify(ComposeNote());
  // With no selection or an empty list there is no item to rewrite.
  if (notes_.Selection() < 0 || list_->count() == 0) return;
  list_->item(notes_.Selection())->setText(QString::fromStdString(notes_.Lines()[static_cast<std::size_t>(notes_.Selection())]));
  list_->setCurrentRow(notes_.Selection());
}

void CMusicDialog::OnDeleteNote() {
  notes_.Select(list_->currentRow());
  // The row is taken before Delete moves the model's selection; with no row highlighted, row 0 is
  // taken.
  const int removed = list_->currentRow() < 0 ? 0 : list_->currentRow();
  notes_.Delete();
  // Once the last note is gone the widget is cleared, instead of one item being taken.
  if (notes_.Lines().empty()) {
    list_->clear();
    return;
  }
  // takeItem hands the item over to the caller, so it is deleted here.
  delete list_->takeItem(removed);
  list_->setCurrentRow(notes_.Selection());
}

void CMusicDialog::SetTempoForAll(int tempo) {
  notes_.Select(list_->currentRow());
  notes_.SetTempoForAll(tempo);
  // The selection is kept before the list is refilled and set again afterwards.
  const int selection = notes_.Selection();
  FillNoteList();
  list_->setCurrentRow(selection);
}

bool CMusicDialog::ReadControls() {
  // Only the port is read here; the notes were already changed in the model as each button was
  // pressed.
  portIndex_ = ComboChoice(port_, portIndex_);
  return true;
}

void CMusicDialog::WriteTo(CBlock& block) const {
  block.m_strName = notes_.Notes();
  block.m_nPort = portIndex_;
}
