/*
 * Tests the field editing commands (copy, cut, paste, select all, delete, clear, modify), map
 * template loading and the file-backed undo and redo stacks. Each test builds a fresh
 * CommandsFixture, whose FieldEditCommands works on the view fixture's core and field through an
 * in-memory clipboard and scripted prompts, so every message and question ends up in FakePrompts.
 * Templates come from TemplateOf, which stores a separately built field. The last tests cap file
 * sizes with FileSizeLimit and check that a command whose snapshot cannot be written leaves the
 * field and both stack files byte for byte as they were.
 */
#include "fieldview/FieldEditCommands.h"

#include <gtest/gtest.h>

#include "field/EllipseThing.h"
#include "field/FieldFile.h"
#include "fieldview/FieldClipboard.h"
#include "fieldview/MapTemplate.h"
#include "program/DataFolder.h"
#include "program/FileBytes.h"
#include "tests/fieldview/FakeFieldHost.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// Keeps every message and its icon in the order they came, so tests compare whole sequences.
// AskOkCancel answers with answerOk, which lets a test refuse first and accept later.
class FakePrompts final : public FieldCommandPrompts {
 public:
  void Tell(std::string_view text, Icon icon) override {
    told.emplace_back(text);
    icons.push_back(icon);
  }
  bool AskOkCancel(std::string_view text, std::string_view caption) override {
    // Caption and text are joined with a colon, so one string checks both, as
    // ClearAsksFirstAndCanBeUndone does.
    asked.emplace_back(std::string(caption) + ":" + std::string(text));
    return answerOk;
  }
  std::vector<std::string> told;
  std::vector<Icon> icons;
  std::vector<std::string> asked;
  bool answerOk = true;
};

struct CommandsFixture : ViewFixture {
  MemoryBlockClipboard clipboard;
  FakePrompts prompts;
  // Declared after clipboard and prompts, and core lives in the base, so all three exist when the
  // commands are built from them.
  FieldEditCommands commands{core, clipboard, prompts};

  std::size_t Count(FieldList list) const { return field[list].size(); }
  // Sums every list in field.lists, so a thing routed to any list is counted.
  std::size_t Total() const {
    std::size_t n = 0;
    for (const ThingList& list : field.lists) n += list.size();
    return n;
  }
  void SelectEverything() { commands.SelectAll(); }
};

// A second field, as another running instance would hold it.
Bytes TemplateOf(const std::function<void(FieldFixture&)>& build) {
  // A fixture of its own, so the template's things never touch the field that the test loads it
  // into.
  FieldFixture other;
  build(other);
  return StoreMapTemplate(other.field);
}

}  // namespace

// ---- clipboard ----------------------------------------------------------------------

TEST(FieldEditCommands, CopyAndPasteTwiceGiveTwoEqualSetsTheSecondSelected) {
  CommandsFixture f;
  f.Add(THING_RECT_WALL, 10, -50, 30, 20);
  f.Add(THING_LIGHT, 100, -100, 5);
  f.SelectEverything();
  ASSERT_TRUE(f.commands.CopySelection());
  // Each paste adds one wall and one light, giving 3 of each from 1 of each.
  f.commands.Paste();
  f.commands.Paste();
  EXPECT_EQ(f.Count(FieldList::Walls), 3u);
  EXPECT_EQ(f.Count(FieldList::Light), 3u);
  const auto& selection = f.core.edit().selection();
  // Only the second paste's two things stay selected, and the copy keeps its place at (10, -50)
  // with no offset.
  ASSERT_EQ(selection.size(), 2u);
  EXPECT_EQ(selection[0], f.field[FieldList::Walls].back().get());
  EXPECT_EQ(selection[1], f.field[FieldList::Light].back().get());
  EXPECT_EQ(selection[0]->m_x, 10.0f);
  EXPECT_EQ(selection[0]->m_y, -50.0f);
  EXPECT_TRUE(f.core.CanUndo());
}

TEST(FieldEditCommands, PasteRoutesEachKindToItsListAndDropsKindsOfNoList) {
  CommandsFixture f;
  std::vector<std::unique_ptr<CThing>> things;
  std::vector<CThing*> pointers;
  // Nine kinds go in, but the counts below add up to 3 + 2 + 1 + 1 = 7, so two kinds are dropped,
  // and the selection holds only the 7 that were placed.
  for (const std::int32_t kind : {0, 2, 5, 15, 16, 18, 26, 27, 28}) {
    things.push_back(NewThing(kind));
    pointers.push_back(things.back().get());
  }
  f.clipboard.SetData(kFieldClipFormat, EncodeFieldClipboard(pointers));
  f.commands.Paste();
  EXPECT_EQ(f.Count(FieldList::Walls), 3u);  // 0, 16, 26
  EXPECT_EQ(f.Count(FieldList::Bands), 2u);  // 2, 27
  EXPECT_EQ(f.Count(FieldList::Light), 1u);
  EXPECT_EQ(f.Count(FieldList::Bump), 1u);
  EXPECT_EQ(f.core.edit().selection().size(), 7u);
}

TEST(FieldEditCommands, PasteWithoutOurFormatOrClipboard) {
  struct Case {
    const char* name;
    bool open;
    std::vector<std::string> told;
  };
  // An open clipboard without the field format fails silently, while a clipboard that cannot be
  // opened tells one failure message.
  const Case cases[] = {{"absent", true, {}}, {"unavailable", false, {"粘贴失败"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandsFixture f;
    f.Add(THING_RECT_WALL, 10, -50, 30, 20);
    f.clipboard.open = c.open;
    f.commands.Paste();
    EXPECT_EQ(f.Total(), 1u);
    EXPECT_EQ(f.prompts.told, c.told);
    // The field is unchanged, yet the paste leaves its undo record.
    EXPECT_TRUE(f.core.CanUndo());
  }
}

TEST(FieldEditCommands, ADamagedClipboardBlockChangesNothing) {
  // One encoded wall, the base that each damaged case is cut or changed from.
  const Bytes good = [] {
    auto thing = NewThing(THING_RECT_WALL);
    CThing* one[] = {thing.get()};
    return EncodeFieldClipboard(one);
  }();
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes wrongClass = good;
  wrongClass[8] = 'X';  // the class record's name "CThing"
  Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  // Each case damages the block in a different way: it is truncated, names another class, or
  // declares more than its six bytes hold.
  const Case cases[] = {
      {"cut short", Bytes(good.begin(), good.end() - 3)},
      {"another class", wrongClass},
      {"count beyond the bytes", hugeCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandsFixture f;
    CThing& wall = f.Add(THING_RECT_WALL, 10, -50, 30, 20);
    f.commands.SelectAll();
    f.clipboard.data[std::string(kFieldClipFormat)] = c.bytes;
    f.commands.Paste();
    EXPECT_EQ(f.Total(), 1u);
    EXPECT_EQ(f.core.edit().selection(), std::vector<CThing*>{&wall});
    // Unlike the missing-format case above, a damaged block leaves no undo record and does not
    // mark the document modified.
    EXPECT_FALSE(f.core.CanUndo());
    EXPECT_FALSE(f.host.modified);
    EXPECT_EQ(f.prompts.told, std::vector<std::string>{"粘贴失败"});
  }
}

TEST(FieldEditCommands, CutDeletesOnlyWhatReachedTheClipboard) {
  {
    // Three cases: with no selection Cut only complains, a clipboard that refuses the data keeps
    // the field whole, and a successful cut empties the field and clears the selection.
    CommandsFixture f;
    f.Add(THING_RECT_WALL, 10, -50, 30, 20);
    f.commands.Cut();  // nothing selected
    EXPECT_EQ(f.prompts.told, std::vector<std::string>{"没有被选择"});
    EXPECT_EQ(f.Total(), 1u);
  }
  {
    CommandsFixture f;
    f.Add(THING_RECT_WALL, 10, -50, 30, 20);
    f.commands.SelectAll();
    f.clipboard.accepting = false;
    f.commands.Cut();
    EXPECT_EQ(f.prompts.told, std::vector<std::string>{"复制失败"});
    EXPECT_EQ(f.Total(), 1u);
  }
  {
    CommandsFixture f;
    f.Add(THING_RECT_WALL, 10, -50, 30, 20);
    f.Add(THING_LIGHT, 100, -100, 5);
    f.commands.SelectAll();
    f.commands.Cut();
    EXPECT_EQ(f.Total(), 0u);
    EXPECT_TRUE(f.core.edit().selection().empty());
    f.commands.Paste();
    EXPECT_EQ(f.Total(), 2u);
    // Undo takes back only the paste, so the field returns to its state after the cut, which is
    // empty.
    f.core.Undo();
    EXPECT_EQ(f.Total(), 0u);
  }
}

TEST(FieldEditCommands, SelectAllTakesBandsBeforeWalls) {
  CommandsFixture f;
  CThing& wall = f.Add(THING_RECT_WALL, 10, -50, 30, 20);
  CThing& light = f.Add(THING_LIGHT, 100, -100, 5);
  CThing& band = f.Add(THING_RECT_BAND, 50, -50, 30, 20);
  f.commands.SelectAll();
  // The band was added last yet comes first: the selection follows list order, bands before walls,
  // then lights.
  EXPECT_EQ(f.core.edit().selection(), (std::vector<CThing*>{&band, &wall, &light}));
}

// ---- delete, clear, modify ----------------------------------------------------------

TEST(FieldEditCommands, ClearAsksFirstAndCanBeUndone) {
  CommandsFixture f;
  f.Add(THING_RECT_WALL, 10, -50, 30, 20);
  // A refused question leaves the wall and asks exactly once; only the second, accepted call
  // clears.
  f.prompts.answerOk = false;
  f.commands.ClearField();
  EXPECT_EQ(f.Total(), 1u);
  EXPECT_EQ(f.prompts.asked, std::vector<std::string>{"提示:是否确定清除??"});
  f.prompts.answerOk = true;
  f.commands.ClearField();
  EXPECT_EQ(f.Total(), 0u);
  f.core.Undo();
  EXPECT_EQ(f.Total(), 1u);
}

TEST(FieldEditCommands, ModifyNeedsExactlyOneObjectAndDeletesOnRequest) {
  CommandsFixture f;
  CThing& wall = f.Add(THING_RECT_WALL, 10, -50, 30, 20);
  f.Add(THING_LIGHT, 100, -100, 5);
  f.commands.SelectAll();
  // With two things selected, modify is refused and no dialog opens.
  EXPECT_FALSE(f.commands.CanModify());
  f.commands.ModifyObject();
  EXPECT_TRUE(f.dialogs.edited.empty());

  f.core.edit().SetSelection({&wall});
  // With this dialog result ModifyObject removes the wall, empties the selection and leaves an
  // undo step that brings the wall back.
  f.dialogs.objectResult = {true, true};
  f.commands.ModifyObject();
  EXPECT_EQ(f.dialogs.edited, std::vector<CThing*>{&wall});
  EXPECT_EQ(f.Count(FieldList::Walls), 0u);
  EXPECT_TRUE(f.core.edit().selection().empty());
  f.core.Undo();
  EXPECT_EQ(f.Count(FieldList::Walls), 1u);
}

TEST(FieldEditCommands, DeleteRemovesTheSelectionAndDuringARunNothingIsEditable) {
  CommandsFixture f;
  CThing& wall = f.Add(THING_RECT_WALL, 10, -50, 30, 20);
  CThing& band = f.Add(THING_RECT_BAND, 50, -50, 30, 20);
  CThing& light = f.Add(THING_LIGHT, 100, -100, 5);
  // Light and wall are deleted; the unselected band is the one thing left.
  f.core.edit().SetSelection({&light, &wall});
  f.commands.DeleteObjects();
  EXPECT_EQ(f.Total(), 1u);
  EXPECT_EQ(f.field[FieldList::Bands].front().get(), &band);
  EXPECT_TRUE(f.core.edit().selection().empty());
  // In simulation both editing and pasting are refused.
  f.core.edit().EnterSimulation();
  EXPECT_FALSE(f.commands.CanEdit());
  EXPECT_FALSE(f.commands.CanPaste());
}

// ---- map templates ----------------------------------------------------------------------

TEST(FieldEditCommands, TemplateMergeAppendsAfterTheFieldAndClearReplacesIt) {
  // The circle wall counts as a wall, so the template adds two walls and one fire.
  const Bytes two = TemplateOf([](FieldFixture& t) {
    t.Add(THING_RECT_WALL, 200, -20, 10, 10);
    t.Add(THING_CIRCLE_WALL, 250, -80, 7);
    t.Add(THING_FIRE, 300, -90, 4);
  });
  for (const MapTemplateMode mode : {MapTemplateMode::Merge, MapTemplateMode::Clear}) {
    SCOPED_TRACE(static_cast<int>(mode));
    CommandsFixture f;
    // Walls at x 0, 10 and 20, so a merge keeps 20 at index 2 and puts the template's first wall,
    // at 200, at index 3.
    for (int i = 0; i < 3; ++i) f.Add(THING_RECT_WALL, 10.0f * static_cast<float>(i), -50, 5, 5);
    f.commands.SelectAll();
    // A record is pushed first so the test can see that a loaded template empties the undo stack.
    ASSERT_TRUE(f.core.PushUndoSnapshot());
    // Reset so the later check proves that LoadTemplate itself marks the document modified.
    f.host.modified = false;
    ASSERT_TRUE(f.commands.LoadTemplate(two, mode));
    const auto& walls = f.field[FieldList::Walls];
    if (mode == MapTemplateMode::Merge) {
      ASSERT_EQ(walls.size(), 5u);
      EXPECT_EQ(walls[2]->m_x, 20.0f);
      EXPECT_EQ(walls[3]->m_x, 200.0f);
    } else {
      ASSERT_EQ(walls.size(), 2u);
      EXPECT_EQ(walls[0]->m_x, 200.0f);
    }
    EXPECT_EQ(f.Count(FieldList::Fire), 1u);
    EXPECT_FALSE(f.core.CanUndo());
    EXPECT_TRUE(f.core.edit().selection().empty());
    EXPECT_TRUE(f.host.modified);
    EXPECT_TRUE(f.core.FieldEdited());
  }
}

TEST(FieldEditCommands, ARefusedTemplateChangesNeitherFieldNorStacks) {
  const Bytes good = TemplateOf([](FieldFixture& t) { t.Add(THING_RECT_WALL, 200, -20, 10, 10); });
  Bytes otherHeader = good;
  otherHeader[0] = 'X';
  Bytes version2 = good;
  // Offset 64 starts the four-byte version that follows the 64-byte header text.
  version2[64] = 2;
  Bytes wrongTag = good;
  wrongTag[72] = 'x';  // the body's tag after its version
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  // Lengths 63 and 66 stop inside the header and inside the version. Every case must fail in both
  // modes with one error message and leave field, selection, undo record and modified flag as they
  // were.
  const Case cases[] = {
      {"shorter than the header", Bytes(good.begin(), good.begin() + 63), "无效的文件格式"},
      {"another header", otherHeader, "无效的文件格式"},
      {"no version", Bytes(good.begin(), good.begin() + 66), "不支持的文件版本。"},
      {"version 2", version2, "不支持的文件版本。"},
      {"body cut short", Bytes(good.begin(), good.end() - 5), "文件格式错误。"},
      {"body with a wrong tag", wrongTag, "文件格式错误。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const MapTemplateMode mode : {MapTemplateMode::Merge, MapTemplateMode::Clear}) {
      CommandsFixture f;
      CThing& wall = f.Add(THING_RECT_WALL, 10, -50, 5, 5);
      f.commands.SelectAll();
      ASSERT_TRUE(f.core.PushUndoSnapshot());
      f.host.modified = false;
      EXPECT_FALSE(f.commands.LoadTemplate(c.bytes, mode));
      EXPECT_EQ(f.prompts.told, std::vector<std::string>{c.message});
      EXPECT_EQ(f.prompts.icons, std::vector<FieldCommandPrompts::Icon>{FieldCommandPrompts::Icon::Error});
      EXPECT_EQ(f.Total(), 1u);
      EXPECT_EQ(f.core.edit().selection(), std::vector<CThing*>{&wall});
      EXPECT_TRUE(f.core.CanUndo());
      EXPECT_FALSE(f.host.modified);
    }
  }
}

TEST(MapTemplate, HeaderTextEndsAtItsFirstZeroByte) {
  FieldFixture t;
  t.Add(THING_RECT_WALL, 200, -20, 10, 10);
  Bytes bytes = StoreMapTemplate(t.field);
  // 64 bytes of header text plus a 4-byte version, then the same body that StoreFieldBody writes.
  ASSERT_EQ(bytes.size(), 68u + StoreFieldBody(t.field).size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), std::string("Corvan Map Template\0", 20));
  // Version 1 as four little-endian bytes.
  EXPECT_EQ((Bytes(bytes.begin() + 64, bytes.begin() + 68)), (Bytes{1, 0, 0, 0}));
  // Bytes after the text's zero byte may hold anything and the template still loads.
  for (std::size_t i = 21; i < 64; ++i) bytes[i] = 0xAB;
  FieldObjectLists read;
  EXPECT_EQ(ReadMapTemplate(bytes, read), MapTemplateResult::Loaded);
  EXPECT_EQ(read[FieldList::Walls].size(), 1u);
  // Without a zero byte in the header the text runs on and differs.
  bytes[19] = 0xAB;
  EXPECT_EQ(ReadMapTemplate(bytes, read), MapTemplateResult::InvalidFormat);
}

TEST(FieldUndoStacks, ASecondViewTakesTheNextNumberAndTheFilesGoWithTheirView) {
  const auto folder = UserDataFolder();
  {
    // Each live FieldUndoStacks takes the next number, and its files carry that number except for
    // number 0. All four files exist while both live, and they are gone once both are destroyed at
    // the end of the scope.
    FieldUndoStacks first;
    FieldUndoStacks second;
    EXPECT_EQ(first.number(), 0);
    EXPECT_EQ(second.number(), 1);
    for (const char* name : {"SUndo.tmp", "SRedo.tmp", "SUndo1.tmp", "SRedo1.tmp"}) {
      EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
  }
  for (const char* name : {"SUndo.tmp", "SRedo.tmp", "SUndo1.tmp", "SRedo1.tmp"}) {
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  }
}

// With the data folder full, an edit whose snapshot cannot be stored says
// so and changes nothing, so that undo never goes back past it; an undo or
// redo that cannot store the field as it is leaves it alone.
// A field far larger than the parts in which its snapshot is written:
// the record on the stack is still the whole snapshot followed by its
// length, a disk that fills in the middle of it leaves the stack as it
// was, and undo brings the field back exactly.
TEST(FieldUndoStacks, ALargeFieldsRecordIsWholeOrNotThere) {
  CommandsFixture f;  // a data folder for the stacks
  FieldFixture large;
  // 4000 things on an 80-wide grid 5 cm apart: when i % 3 is 0 an ellipse band, when 1 a circle
  // wall, when 2 a fire.
  for (int i = 0; i < 4000; ++i) {
    const float x = static_cast<float>(i % 80) * 5.0f;
    const float y = -static_cast<float>(i / 80) * 5.0f;
    if (i % 3 == 0) {
      auto ellipse = std::make_unique<Thing::CEllipseThing>();
      ellipse->SetCentre(x, y);
      ellipse->SetRadii(2, 1);
      large.AddShape(THING_ELLIPSE_BAND, std::move(ellipse));
    } else {
      large.Add(i % 3 == 1 ? THING_CIRCLE_WALL : THING_FIRE, x, y, 2);
    }
  }
  const Bytes field = EncodeFieldSnapshot(large.field);
  ASSERT_GT(field.size(), std::size_t{2} << 16) << "several parts of 64 KB";
  FieldUndoStacks stacks;
  const UndoStackFile& undo = stacks.StackFile(false);
  ASSERT_TRUE(stacks.PushSnapshot(large.field, false, true));
  Bytes record = field;
  // The expected record is the snapshot followed by its length as four little-endian bytes. A
  // length of 0x00020010, for example, appends 10 00 02 00.
  for (int i = 0; i < 4; ++i) record.push_back(static_cast<std::uint8_t>(field.size() >> (8 * i)));
  EXPECT_EQ(ReadFileBytes(undo.Path()).value(), record);
  {
    // Room for only half of a second snapshot, so the write fails partway through, and afterwards
    // the file must still hold just the first record.
    const FileSizeLimit full(undo.Size() + field.size() / 2);
    EXPECT_FALSE(stacks.PushSnapshot(large.field, false, true));
  }
  EXPECT_EQ(ReadFileBytes(undo.Path()).value(), record);
  // Emptied first, so an exact match after the restore can only come from the stored record.
  ClearFieldLists(large.field);
  ASSERT_EQ(stacks.RestoreSnapshot(large.field, false), FieldUndoStacks::Restore::Done);
  EXPECT_EQ(EncodeFieldSnapshot(large.field), field);
}

TEST(FieldUndoStacks, NothingChangesWithoutItsSnapshotStored) {
  CommandsFixture f;
  f.Add(THING_RECT_WALL, 10, -50, 30, 20);  // x 10..40, y -50..-30
  auto ellipse = std::make_unique<Thing::CEllipseThing>();
  ellipse->SetCentre(200, -100);
  ellipse->SetRadii(20, 10);
  f.AddShape(THING_ELLIPSE_BAND, std::move(ellipse));
  f.Add(THING_LIGHT, 100, -100, 5);
  f.Add(THING_LIGHT, 150, -100, 5);
  const auto deleteFirstLight = [&f] {
    f.core.edit().SetSelection({f.field[FieldList::Light].front().get()});
    f.commands.DeleteObjects();
  };
  // Two deletes and one undo leave an undo record holding two lights, a redo record holding none,
  // and one light in the field.
  deleteFirstLight();
  deleteFirstLight();
  f.core.Undo();  // one record on each stack, one light left
  ASSERT_TRUE(f.core.CanUndo() && f.core.CanRedo());
  const Bytes edited = EncodeFieldSnapshot(f.field);
  const FieldUndoStacks& stacks = f.core.undoStacks();
  const Bytes undoStack = ReadFileBytes(stacks.StackFile(false).Path()).value();
  const Bytes redoStack = ReadFileBytes(stacks.StackFile(true).Path()).value();
  f.commands.SelectAll();
  // Fills the clipboard so the paste case has something to paste.
  ASSERT_TRUE(f.commands.CopySelection());
  // Taken once and reused by the cases, each of which must leave the field as it was.
  CThing* wallAt = f.field[FieldList::Walls].front().get();
  CThing* ovalAt = f.field[FieldList::Bands].front().get();

  struct Case {
    const char* name;
    bool growsRedo;  // the stack the command pushes onto
    std::function<void(CommandsFixture&)> act;
  };
  const Case cases[] = {
      {"create by mouse", false, [](CommandsFixture& c) {
         c.core.StartPlacing(THING_CIRCLE_WALL);
         // A 20 cm drag that would place a circle wall.
         c.Drag(100, -150, 120, -150);
       }},
      {"move by mouse", false, [&](CommandsFixture& c) {
         c.core.edit().SetSelection({wallAt, ovalAt});
         // Starts inside the wall (x 10..40, y -50..-30) and would move both selected things 40
         // right and 20 down.
         c.Drag(25, -40, 65, -60);
       }},
      {"properties by the right button", false, [](CommandsFixture& c) { c.core.RightPress(ViewFixture::At(25, -40), {}); }},
      {"paste", false, [](CommandsFixture& c) { c.commands.Paste(); }},
      {"delete", false, [&](CommandsFixture& c) {
         c.core.edit().SetSelection({wallAt});
         c.commands.DeleteObjects();
       }},
      {"clear", false, [](CommandsFixture& c) { c.commands.ClearField(); }},
      {"modify", false, [&](CommandsFixture& c) {
         c.core.edit().SetSelection({wallAt});
         c.dialogs.objectResult = {true, true};
         c.commands.ModifyObject();
       }},
      {"undo", true, [](CommandsFixture& c) { c.core.Undo(); }},
      {"redo", false, [](CommandsFixture& c) { c.core.Redo(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.host.messages.clear();
    const UndoStackFile& stack = stacks.StackFile(c.growsRedo);
    {
      // One byte over the stack's current size, so any snapshot written to it fails.
      const FileSizeLimit full(stack.Size() + 1);
      c.act(f);
    }
    EXPECT_EQ(EncodeFieldSnapshot(f.field), edited);
    EXPECT_EQ(ReadFileBytes(stacks.StackFile(false).Path()).value(), undoStack);
    EXPECT_EQ(ReadFileBytes(stacks.StackFile(true).Path()).value(), redoStack);
    EXPECT_TRUE(f.dialogs.edited.empty());
    // Exactly one message per case, naming the stack that could not be written.
    EXPECT_EQ(f.host.messages, std::vector<std::string>{UndoStackWriteFailedMessage(stack)});
    // Clears any placing or dragging state the failed case left, so it cannot leak into the next
    // case.
    f.core.edit().ResetEditMode();
  }
  // Undo and redo still go exactly one stored step each way.
  f.core.Undo();
  EXPECT_EQ(f.field[FieldList::Light].size(), 2u);
  EXPECT_FALSE(f.core.CanUndo());
  f.core.Redo();
  f.core.Redo();
  EXPECT_EQ(f.field[FieldList::Light].size(), 0u);
}
