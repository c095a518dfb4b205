#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The note list of a music block: items "note|duration|sharp|tempo"
// separated by single commas. Notes: 0 rest, 1..7 low, 8..14 middle,
// 15..21 high; durations in sixteenths of a beat; tempo 0 slow, 1 middle,
// 2 fast.
struct NoteItem {
  int note = 0;
  int duration = 0;
  int sharp = 0;
  int tempo = 1;

  // An item's four numbers read as decimals; a missing one reads 0.
  static NoteItem Parse(std::string_view item);
  std::string Format() const;  // "%d|%d|%d|%d"
  // One line of the dialog's note list: the name padded to ten bytes (as
  // stored), then the duration.
  std::string Line() const;
};

// "休止符", "低音1" .. "高音7", with "#" when sharp; empty outside 0..21.
std::string FormatNoteName(int note, bool sharp);
// The tempo's word and the beats: "中1拍", "中1又1/2拍", "中3/16拍".
std::string FormatNoteDuration(int sixteenths, int tempo);

// The duration of the ticked beat boxes, from "四拍" (64) down to
// "十六分之一拍" (1).
int DurationOfBeats(const std::array<bool, 7>& beats);

// The music dialog's note list: the text being edited and its lines, one
// per item, with the selected line. Every edit changes both.
class NoteListModel {
 public:
  explicit NoteListModel(std::string notes);

  const std::string& Notes() const { return notes_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int Selection() const { return selection_; }  // -1: none
  void Select(int line) { selection_ = line; }
  // The tempo of the last item when the list was filled (middle when empty).
  int Tempo() const { return tempo_; }

  void Add(const NoteItem& item);
  void Insert(const NoteItem& item);
  void Modify(const NoteItem& item);
  void Delete();
  // Every item takes the tempo; the selection stays.
  void SetTempoForAll(int tempo);

 private:
  void Fill();
  int SelectedOrFirst() const { return selection_ < 0 ? 0 : selection_; }
  // Where item `index` starts in the text (after the index-th comma).
  std::size_t ItemStart(int index) const;
  std::size_t ItemEnd(std::size_t start) const;

  std::string notes_;
  std::vector<std::string> lines_;
  int selection_ = -1;
  int tempo_ = 1;
};
