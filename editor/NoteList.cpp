/*
 * Keeps a music block's note text and the dialog's display lines in step. Parse and Format convert
 * one "note|duration|sharp|tempo" item, while Line, FormatNoteName and FormatNoteDuration build
 * the text shown for it. NoteListModel edits the comma-separated text by item position and repeats
 * each edit in lines_. Items are found by counting commas, so the order of items in the text and
 * the order of lines_ must stay equal; each edit changes both and then moves the selection.
 */
#include "editor/NoteList.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "program/Gbk.h"

namespace {

constexpr int kNoteCount = 22;
constexpr int kNotesPerRow = 7;
constexpr std::size_t kNameWidth = 10;  // bytes, as stored
// Worth of each beat box in sixteenths, first box 64 down to last box 1; DurationOfBeats adds up
// the ticked ones.
constexpr int kBeatsWorth[7] = {64, 32, 16, 8, 4, 2, 1};

// A decimal number as the C library's conversion reads it: leading blanks,
// a sign, digits up to the first other character; 0 without digits.
int ReadDecimal(std::string_view text) {
  // strtol needs a terminated string and a string_view need not end in one, so the text is copied
  // first.
  const std::string copy(text);
  const long value = std::strtol(copy.c_str(), nullptr, 10);
  // long can be wider than int, so a result outside int's range is clamped rather than wrapped.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string Fraction(int numerator, const char* denominator) {
  return std::to_string(numerator) + "/" + denominator + "拍";
}

}  // namespace

NoteItem NoteItem::Parse(std::string_view item) {
  int fields[4] = {0, 0, 0, 0};
  // Each pass reads up to the next bar, and a missing bar ends the loop with the remaining fields
  // still 0. Text after a fourth bar is ignored. Example: "3|8" gives note 3, duration 8, sharp 0
  // and tempo 0, not the struct's default tempo.
  for (int& field : fields) {
    const std::size_t bar = item.find('|');
    field = ReadDecimal(item.substr(0, bar));
    if (bar == std::string_view::npos) break;
    item.remove_prefix(bar + 1);
  }
  return {fields[0], fields[1], fields[2], fields[3]};
}

std::string NoteItem::Format() const {
  return std::to_string(note) + '|' + std::to_string(duration) + '|' + std::to_string(sharp) + '|' +
         std::to_string(tempo);
}

std::string NoteItem::Line() const {
  std::string name = FormatNoteName(note, sharp != 0);
  const std::size_t width = GbkByteLength(name);
  // Pads the name to kNameWidth bytes as GbkByteLength counts them, so the durations line up; a
  // longer name gets no padding.
  if (width < kNameWidth) name.append(kNameWidth - width, ' ');
  return name + FormatNoteDuration(duration, tempo);
}

std::string FormatNoteName(int note, bool sharp) {
  if (note < 0 || note >= kNoteCount) return {};
  std::string name;
  if (note == 0) {
    name = "休止符";
  } else {
    static constexpr const char* kRows[] = {"低音", "中音", "高音"};
    // Notes 1..21 fall in rows of seven. Example: note 9 gives row 8/7 = 1, "中音", and digit 8%7+1
    // = 2, so "中音2".
    name = kRows[(note - 1) / kNotesPerRow] + std::to_string((note - 1) % kNotesPerRow + 1);
  }
  if (sharp) name += '#';
  return name;
}

std::string FormatNoteDuration(int sixteenths, int tempo) {
  static constexpr const char* kTempos[] = {"慢", "中", "快"};
  // A tempo outside 0..2 gives no word at all.
  const std::string word = tempo >= 0 && tempo <= 2 ? kTempos[tempo] : "";
  const int whole = sixteenths / 16;
  const int rest = sixteenths % 16;
  if (rest == 0) return word + std::to_string(whole) + "拍";
  std::string fraction;
  // The remainder is reduced by its largest power-of-two factor: 3 gives 3/16, 6 gives 3/8, 12
  // gives 3/4 and 8 gives 1/2. Example: 24 sixteenths at tempo 1 is whole 1 and rest 8, so
  // "中1又1/2拍".
  if (rest % 2 != 0) {
    fraction = Fraction(rest, "16");
  } else if (rest % 4 == 2) {
    fraction = Fraction(rest / 2, "8");
  } else if (rest % 8 == 4) {
    fraction = Fraction(rest / 4, "4");
  } else if (rest == 8) {
    fraction = Fraction(rest / 8, "2");
  }
  if (whole == 0) return word + fraction;
  return word + std::to_string(whole) + "又" + fraction;
}

// Example: the first and fourth boxes ticked give 64 + 8 = 72.
int DurationOfBeats(const std::array<bool, 7>& beats) {
  int duration = 0;
  for (std::size_t i = 0; i < beats.size(); ++i) {
    if (beats[i]) duration += kBeatsWorth[i];
  }
  return duration;
}

NoteListModel::NoteListModel(std::string notes) : notes_(std::move(notes)) { Fill(); }

// Selects the last line, and tempo_ ends as the last item's tempo; an empty text leaves tempo_ as
// it was.
void NoteListModel::Fill() {
  lines_.clear();
  if (notes_.empty()) {
    selection_ = -1;
    return;
  }
  std::string_view rest = notes_;
  while (true) {
    const std::size_t comma = rest.find(',');
    const NoteItem item = NoteItem::Parse(rest.substr(0, comma));
    lines_.push_back(item.Line());
    tempo_ = item.tempo;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  selection_ = static_cast<int>(lines_.size()) - 1;
}

std::size_t NoteListModel::ItemStart(int index) const {
  std::size_t at = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t comma = notes_.find(',', at);
    // Fewer commas than index gives npos. Example: an index equal to the item count.
    if (comma == std::string::npos) return std::string::npos;
    at = comma + 1;
  }
  return at;
}

std::size_t NoteListModel::ItemEnd(std::size_t start) const {
  const std::size_t comma = notes_.find(',', start);
  return comma == std::string::npos ? notes_.size() : comma;
}

// Appends at the end whatever the selection, then selects the new last line.
void NoteListModel::Add(const NoteItem& item) {
  if (!notes_.empty()) notes_ += ',';
  notes_ += item.Format();
  lines_.push_back(item.Line());
  selection_ = static_cast<int>(lines_.size()) - 1;
}

void NoteListModel::Insert(const NoteItem& item) {
  if (notes_.empty()) {
    notes_ = item.Format();
    lines_ = {item.Line()};
    selection_ = 0;
    return;
  }
  // A selection past the end is clamped to the count, and ItemStart then finds no comma, so the
  // item is appended. Example: for "1|16|0|1,2|16|0|1" with selection 1, ItemStart(1) is 9 and the
  // new item goes there with a comma after it.
  const int s = std::min(SelectedOrFirst(), static_cast<int>(lines_.size()));
  const std::size_t start = ItemStart(s);
  if (start == std::string::npos) {
    notes_ += ',' + item.Format();
  } else {
    notes_.insert(start, item.Format() + ',');
  }
  lines_.insert(lines_.begin() + s, item.Line());
  selection_ = s;
}

void NoteListModel::Modify(const NoteItem& item) {
  if (lines_.empty()) return;
  const int s = std::min(SelectedOrFirst(), static_cast<int>(lines_.size()) - 1);
  const std::size_t start = ItemStart(s);
  // Only the item's own span is replaced, so the commas around it stay.
  if (start != std::string::npos) notes_.replace(start, ItemEnd(start) - start, item.Format());
  lines_[static_cast<std::size_t>(s)] = item.Line();
  selection_ = s;
}

void NoteListModel::Delete() {
  // One item or none is emptied outright, so no comma has to be removed.
  if (lines_.size() < 2) {
    notes_.clear();
    lines_.clear();
    selection_ = -1;
    return;
  }
  const int s = std::min(SelectedOrFirst(), static_cast<int>(lines_.size()) - 1);
  const std::size_t start = ItemStart(s);
  if (start != std::string::npos) {
    const std::size_t end = ItemEnd(start);
    if (end < notes_.size()) {
      notes_.erase(start, end + 1 - start);  // with the comma after it
    } else {
      const std::size_t from = start > 0 ? start - 1 : 0;  // the last: with the comma before it
      notes_.erase(from, end - from);
    }
  }
  lines_.erase(lines_.begin() + s);
  const int last = static_cast<int>(lines_.size()) - 1;
  // The selection keeps its index, which now holds the following item, or moves back to the new
  // last line.
  selection_ = s < last ? s : last;
}

// Each item is parsed and formatted again, so a field that was missing comes back as a written 0.
void NoteListModel::SetTempoForAll(int tempo) {
  if (notes_.empty()) return;
  std::string rewritten;
  std::string_view rest = notes_;
  while (true) {
    const std::size_t comma = rest.find(',');
    NoteItem item = NoteItem::Parse(rest.substr(0, comma));
    item.tempo = tempo;
    rewritten += item.Format();
    if (comma == std::string_view::npos) break;
    rewritten += ',';
    rest.remove_prefix(comma + 1);
  }
  // Fill selects the last line, so the selection is saved here and restored afterwards.
  const int selection = selection_;
  notes_ = std::move(rewritten);
  Fill();
  // A text from a damaged file may give fewer lines than the list had.
  selection_ = std::min(selection, static_cast<int>(lines_.size()) - 1);
}
