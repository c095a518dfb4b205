// The music block's note list: its items, how the dialog shows them, and
// the dialog's add, insert, modify, delete and tempo edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/NoteList.h"

namespace {

// Each item is note, duration, sharp, tempo. Notes 1 to 7, 8 to 14 and 15 to 21 take the three
// octave words with the degree 1 to 7, and 0 is the rest. Duration counts sixteenths of a beat: 16
// gives 1, 24 gives 1又1/2, 6 gives 3/8 and 68 gives 4又1/4. Sharp 1 adds '#', and tempo 0 to 2
// picks the tempo word. The name is padded to a fixed width before the beats.
TEST(NoteFormatTest, NamesAndDurations) {
  struct Case {
    NoteItem item;
    const char* line;
  };
  const Case cases[] = {
      {{8, 16, 0, 1}, "中音1     中1拍"},
      {{8, 24, 0, 1}, "中音1     中1又1/2拍"},
      {{15, 8, 1, 1}, "高音1#    中1/2拍"},
      {{0, 3, 0, 0}, "休止符    慢3/16拍"},
      {{7, 0, 0, 1}, "低音7     中0拍"},
      {{21, 64 + 4, 0, 2}, "高音7     快4又1/4拍"},
      {{14, 6, 0, 1}, "中音7     中3/8拍"},
      {{1, 12, 0, 1}, "低音1     中3/4拍"},
      {{22, 16, 0, 3}, "          1拍"},  // out of the tables: empty name and tempo word
  };
  // On a mismatch the item's Format() text is printed, so the failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(c.item.Line(), c.line) << c.item.Format();
}

// Parse splits on '|' and reads up to four fields in order. A field that is missing or not a
// number reads as 0, leading blanks are allowed, and a fifth field is ignored.
TEST(NoteFormatTest, ItemsReadMissingFieldsAsZero) {
  struct Case {
    const char* text;
    int note, duration, sharp, tempo;
  };
  const Case cases[] = {
      {"8|16|0|1", 8, 16, 0, 1},
      {"15|8", 15, 8, 0, 0},
      {"", 0, 0, 0, 0},
      {" 3|x|1|2|9", 3, 0, 1, 2},
  };
  for (const Case& c : cases) {
    const NoteItem item = NoteItem::Parse(c.text);
    EXPECT_EQ(item.note, c.note) << c.text;
    EXPECT_EQ(item.duration, c.duration) << c.text;
    EXPECT_EQ(item.sharp, c.sharp) << c.text;
    EXPECT_EQ(item.tempo, c.tempo) << c.text;
  }
}

// No boxes gives 0 and all seven give 127. Ticking only the third and fourth gives 24, which the
// Line format shows as 1又1/2 beats.
TEST(NoteFormatTest, BeatBoxesAddUp) {
  EXPECT_EQ(DurationOfBeats({}), 0);
  EXPECT_EQ(DurationOfBeats({false, false, true, true, false, false, false}), 24);
  EXPECT_EQ(DurationOfBeats({true, true, true, true, true, true, true}), 127);
}

// The list text is comma-separated items. The last line is selected, and Tempo() reads 2, the last
// item's tempo, not the first's 1. An empty text shows no lines, selects -1 and reports tempo 1.
TEST(NoteListModelTest, FillingShowsEveryItemAndSelectsTheLast) {
  NoteListModel list("8|16|0|1,15|8|1|2");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"中音1     中1拍", "高音1#    快1/2拍"}));
  EXPECT_EQ(list.Selection(), 1);
  EXPECT_EQ(list.Tempo(), 2);
  NoteListModel empty("");
  EXPECT_TRUE(empty.Lines().empty());
  EXPECT_EQ(empty.Selection(), -1);
  EXPECT_EQ(empty.Tempo(), 1);
}

// The comma is added only when the text already holds an item, so the first Add leaves no leading
// comma.
TEST(NoteListModelTest, AddAppendsWithACommaAndSelectsIt) {
  NoteListModel list("");
  list.Add({8, 0, 0, 1});  // no beat box ticked
  EXPECT_EQ(list.Notes(), "8|0|0|1");
  EXPECT_EQ(list.Lines().back(), "中音1     中0拍");
  list.Add({9, 16, 0, 1});
  EXPECT_EQ(list.Notes(), "8|0|0|1,9|16|0|1");
  EXPECT_EQ(list.Selection(), 1);
}

// The new item takes the selected index and the old one moves right, so the selection lands on the
// new item. With no selection it goes to the front.
TEST(NoteListModelTest, InsertGoesInFrontOfTheSelection) {
  struct Case {
    const char* notes;
    int selection;
    const char* after;
    int selected;
  };
  const Case cases[] = {
      {"", -1, "0|1|0|1", 0},
      {"1|1|0|1,2|1|0|1,3|1|0|1", 1, "1|1|0|1,0|1|0|1,2|1|0|1,3|1|0|1", 1},
      {"1|1|0|1,2|1|0|1", -1, "0|1|0|1,1|1|0|1,2|1|0|1", 0},  // none selected: in front of the first
      {"1|1|0|1,2|1|0|1", 1, "1|1|0|1,0|1|0|1,2|1|0|1", 1},
  };
  for (const Case& c : cases) {
    NoteListModel list(c.notes);
    list.Select(c.selection);
    list.Insert({0, 1, 0, 1});
    EXPECT_EQ(list.Notes(), c.after) << c.notes;
    EXPECT_EQ(list.Selection(), c.selected) << c.notes;
    // The shown lines must stay in step with the text, so their count is checked against a list
    // rebuilt from the new text.
    EXPECT_EQ(list.Lines().size(), NoteListModel(c.after).Lines().size()) << c.notes;
    // {0, 1, 0, 1} shows as a rest of 1/16 beat at the middle tempo.
    EXPECT_EQ(list.Lines()[static_cast<std::size_t>(c.selected)], "休止符    中1/16拍") << c.notes;
  }
}

// Only the selected item's text is replaced; its neighbours and the selection stay. {10, 32, 1, 1}
// is note 3 of the middle octave, sharp, for 32/16 = 2 beats.
TEST(NoteListModelTest, ModifyReplacesTheSelectedItem) {
  NoteListModel list("1|1|0|1,2|1|0|1,3|1|0|1");
  list.Select(1);
  list.Modify({10, 32, 1, 1});
  EXPECT_EQ(list.Notes(), "1|1|0|1,10|32|1|1,3|1|0|1");
  EXPECT_EQ(list.Lines()[1], "中音3#    中2拍");
  EXPECT_EQ(list.Selection(), 1);
  list.Select(-1);
  list.Modify({0, 0, 0, 0});  // none selected: the first
  EXPECT_EQ(list.Notes(), "0|0|0|0,10|32|1|1,3|1|0|1");

  // On an empty list Modify has nothing to replace and adds no item.
  NoteListModel empty("");
  empty.Modify({1, 1, 0, 1});
  EXPECT_EQ(empty.Notes(), "");
  EXPECT_TRUE(empty.Lines().empty());
}

// Each case checks the text, the new selection, and that the lines match a list rebuilt from the
// text.
TEST(NoteListModelTest, DeleteTakesTheRightComma) {
  struct Case {
    const char* notes;
    int selection;
    const char* after;
    int selected;
  };
  const Case cases[] = {
      {"1|1|0|1,2|1|0|1,3|1|0|1", 2, "1|1|0|1,2|1|0|1", 1},  // the last: the comma before it
      {"1|1|0|1,2|1|0|1,3|1|0|1", 0, "2|1|0|1,3|1|0|1", 0},  // the comma after it
      {"1|1|0|1,2|1|0|1,3|1|0|1", 1, "1|1|0|1,3|1|0|1", 1},
      {"1|1|0|1,2|1|0|1", -1, "2|1|0|1", 0},
      {"1|1|0|1", 0, "", -1},  // the only note empties the text
  };
  for (const Case& c : cases) {
    NoteListModel list(c.notes);
    list.Select(c.selection);
    list.Delete();
    EXPECT_EQ(list.Notes(), c.after) << c.notes << " @" << c.selection;
    EXPECT_EQ(list.Selection(), c.selected) << c.notes << " @" << c.selection;
    EXPECT_EQ(list.Lines(), NoteListModel(c.after).Lines()) << c.notes;
  }
}

// Every item's fourth field is rewritten, and missing fields are filled in: "3|2" becomes
// "3|2|0|2". An empty list gets no item.
TEST(NoteListModelTest, TempoRewritesEveryItemAndKeepsTheSelection) {
  NoteListModel list("8|16|0|0,15|8|1|1,3|2");
  list.Select(0);
  list.SetTempoForAll(2);
  EXPECT_EQ(list.Notes(), "8|16|0|2,15|8|1|2,3|2|0|2");
  EXPECT_EQ(list.Selection(), 0);
  EXPECT_EQ(list.Lines()[2], "低音3     快1/8拍");
  NoteListModel empty("");
  empty.SetTempoForAll(0);
  EXPECT_EQ(empty.Notes(), "");
}

// Empty items from a damaged file each show a line of their own; the
// list's selection stays on a line it has.
TEST(NoteListModelTest, EmptyItemsKeepTheSelectionInRange) {
  // "," holds two empty items, and each parses as all zero.
  NoteListModel list(",");
  ASSERT_EQ(list.Lines().size(), 2u);
  EXPECT_EQ(list.Lines()[0], "休止符    慢0拍");
  list.Select(0);
  // Deleting the first empty item leaves the text empty, while the other item's line is still
  // shown.
  list.Delete();
  EXPECT_EQ(list.Notes(), "");
  // The added item is appended without a comma, and its line joins the one still shown.
  list.Add({8, 16, 0, 1});
  EXPECT_EQ(list.Lines().size(), 2u);
  // SetTempoForAll rebuilds the lines from the text, so one line remains and the selection is on
  // it.
  list.SetTempoForAll(2);
  EXPECT_EQ(list.Notes(), "8|16|0|2");
  EXPECT_EQ(list.Lines().size(), 1u);
  EXPECT_EQ(list.Selection(), 0);
}

}  // namespace
