/*
 * Tests the port-conflict check on programs assembled with ProgramBuilder, where each block use
 * names a kind, a port and a parameter. The tests assert whether HasPortConflict finds a clash
 * starting from the first program, and which slots of the PortUseTable that CollectPortUse fills
 * each kind claims. They also cover how StorePortUse settles two records on one slot and how
 * branches, loops and calls are walked. A second table compares the current and earlier releases,
 * switched with ScopedRelease.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolchain/PortCheck.h"
#include "program/Release.h"
#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// One block use: kind code, port and parameter; the parameter defaults to 0 where a case leaves it
// out.
struct Use {
  std::int32_t kind;
  std::int32_t port;
  std::int32_t param = 0;
};

void AddUse(ProgramBuilder& b, const Use& use) {
  CBlock& block = b.Add(use.kind);
  block.m_nPort = use.port;
  block.m_nParam = use.param;
}

// The call block's parameter is the index of the called program in the list.
void AddCall(ProgramBuilder& b, int index) { b.Add(BLOCK_CALL).m_nParam = index; }

// A program with no branches, one block per use, in the given order.
BlockList Flat(const std::vector<Use>& uses, std::string_view name = "主程序1") {
  ProgramBuilder b(name);
  for (const Use& use : uses) AddUse(b, use);
  return b.Finish();
}

// The check starts from the first program of the list; any other is reached only through calls.
bool Conflict(std::vector<BlockList> programs) {
  const ProgramList list = MakeProgramList(std::move(programs));
  return HasPortConflict(list, *list.front());
}

// ---- one program, uses one after another ----

struct FlatCase {
  const char* name;
  std::vector<Use> uses;
  bool conflict;
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const FlatCase& c, std::ostream* out) { *out << c.name; }

class FlatPrograms : public testing::TestWithParam<FlatCase> {};

TEST_P(FlatPrograms, ConflictAsExpected) { EXPECT_EQ(Conflict(ProgramsOf(Flat(GetParam().uses))), GetParam().conflict); }

// Slots follow the kind table below: a track on port 4 fills slots 4 to 7 and a touch on port 5
// fills slot 5, so they clash, while a touch on port 8 lies outside. Music on port 1 takes slots 4
// to 7, reaching a track on port 7. The serial kinds fill slots 28 to 31, which a track on port 28
// also claims. Ultrasonic on port 8 would reach slots 32 to 35, past the table.
const FlatCase kFlatCases[] = {
    {"TrackSensorsSamePinSameParameter", {{0, 0, 1}, {0, 0, 1}}, false},
    {"TrackSensorsSamePinOtherParameter", {{0, 0, 1}, {0, 0, 2}}, true},
    {"TrackSensorsOnTwoPins", {{0, 0, 1}, {0, 4, 2}}, false},
    {"TrackOnMainPinTouchOnItsSubPin", {{0, 4, 0}, {38, 5, 0}}, true},
    {"TouchOnSubPinTrackOnItsMainPin", {{38, 5, 0}, {0, 4, 0}}, true},
    {"TrackOnMainPinTouchOnNextMainPin", {{0, 4, 0}, {38, 8, 0}}, false},
    {"TwoSubPinsOfOneMainPin", {{0, 5, 0}, {38, 6, 0}}, false},
    {"FanAndBuzzerOnOnePin", {{11, 2, 7}, {12, 2, 9}}, true},
    {"FansIgnoreTheirParameter", {{11, 2, 7}, {11, 2, 9}}, false},
    {"MusicTakesFourPins", {{9, 1, 0}, {0, 7, 0}}, true},
    {"MusicBesideThem", {{9, 1, 0}, {0, 8, 0}}, false},
    {"UltrasonicGroupsByParameter", {{33, 2, 1}, {33, 2, 2}}, true},
    {"UltrasonicSameParameter", {{33, 2, 1}, {33, 2, 1}}, false},
    {"UartInitReadWrite", {{63, 0}, {64, 0}, {65, 0}}, false},
    {"ReadWriteInit", {{64, 0}, {65, 0}, {63, 0}}, false},
    {"WriteInitRead", {{65, 0}, {63, 0}, {64, 0}}, false},
    {"InitThenAudio", {{63, 0}, {55, 0}}, false},
    {"SerialReadAndAudio", {{64, 0}, {55, 0}}, true},
    {"SerialReadAndColourSerial", {{64, 0}, {67, 0}}, true},
    {"RemoteAndSerialWrite", {{69, 0}, {65, 0}}, true},
    {"SerialLinkAndDigitalPinSeven", {{63, 0}, {0, 28, 0}}, true},
    {"KindsWithoutPinsNeverConflict", {{10, 0, 1}, {37, 0, 2}, {32, 0}, {66, 0, 1}, {10, 0, 5}}, false},
    // Pins past the table (extended ports of some models) are not checked.
    {"PinsPastTheTable", {{0, 36, 1}, {38, 36, 2}}, false},
    {"GroupReachingPastTheTable", {{33, 8, 1}, {33, 8, 2}}, false},
};

// Each instance is named after its case, so case names must be valid test identifiers.
INSTANTIATE_TEST_SUITE_P(PortCheck, FlatPrograms, testing::ValuesIn(kFlatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the earlier release: groups of kinds per port, every program ----

struct ReleaseCase {
  const char* name;
  std::vector<std::vector<Use>> programs;  // the first is the current main program
  bool current;                            // conflict found by the current release
  bool earlier;                            // and by the earlier one
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

class BothReleases : public testing::TestWithParam<ReleaseCase> {};

// Each case is checked under both releases on the same list.
TEST_P(BothReleases, ConflictAsExpected) {
  const ReleaseCase& c = GetParam();
  std::vector<BlockList> programs;
  for (std::size_t i = 0; i < c.programs.size(); ++i) {
    // The first, second and third programs take the names used for those positions in these tests.
    programs.push_back(Flat(c.programs[i], i == 0 ? "主程序1" : i == 1 ? "主程序2" : "子程序1"));
  }
  const ProgramList list = MakeProgramList(std::move(programs));
  {
    const ScopedRelease release(Release::Current);
    EXPECT_EQ(HasPortConflict(list, *list.front()), c.current);
  }
  const ScopedRelease release(Release::Earlier);
  EXPECT_EQ(HasPortConflict(list, *list.front()), c.earlier);
  // In the earlier release, checking the first program and checking every program must give the
  // same answer for each case.
  EXPECT_EQ(HasPortConflictInAnyProgram(list), c.earlier);
}

// Where the releases part: tracks with other parameters clash only now, light and fan on one port
// only before, and a clash inside the second main program or an uncalled sub-program counts only
// in the earlier release.
const ReleaseCase kReleaseCases[] = {
    {"TrackAndPhotoOnOnePort", {{{0, 2}, {3, 2}}}, true, true},
    {"TracksWithOtherParameters", {{{0, 2, 1}, {0, 2, 2}}}, true, false},
    {"ObstaclesWithOtherParameters", {{{1, 2, 1}, {1, 2, 2}}}, true, true},
    {"ObstaclesWithOneParameter", {{{1, 2, 3}, {1, 2, 3}}}, false, false},
    {"TouchesWithOtherParameters", {{{38, 6, 0}, {38, 6, 1}}}, true, true},
    {"ProximitiesWithOtherParameters", {{{53, 6, 0}, {53, 6, 1}}}, true, true},
    {"UltrasonicsWithOtherParameters", {{{33, 1, 0}, {33, 1, 1}}}, true, true},
    {"TemperaturesWithOtherParameters", {{{47, 1, 0}, {47, 1, 1}}}, true, false},
    {"TrackOnMainPinTouchOnItsSubPin", {{{0, 4}, {38, 5}}}, true, false},
    {"TrackAndTouchOnOnePort", {{{0, 4}, {38, 4}}}, true, false},
    {"ObstacleAndTemperatureOnOnePort", {{{1, 3}, {47, 3}}}, false, true},
    {"MusicAndUltrasonicOnOnePort", {{{9, 1}, {33, 1}}}, true, true},
    {"MusicAndUltrasonicOnTwoPorts", {{{9, 1}, {33, 2}}}, false, false},
    {"AudioAndLedOnOnePort", {{{55, 3}, {54, 3}}}, false, true},
    {"LightAndFanOnOnePort", {{{10, 3}, {11, 3}}}, false, true},
    {"FansWithOtherParameters", {{{11, 3, 1}, {11, 3, 2}}}, false, false},
    {"TwoMotorKindsOnOnePort", {{{32, 0}, {37, 0}}}, false, true},
    {"SerialReadAndAudio", {{{64, 0}, {55, 0}}}, true, false},
    {"KindsOfDifferentGroupsOnOnePort", {{{0, 2}, {1, 2}, {9, 2}, {10, 2}, {32, 2}}}, true, false},
    {"AcrossMainPrograms", {{{0, 2}}, {{3, 2}}}, false, true},
    {"InAnUncalledSubProgram", {{{1, 0}}, {}, {{2, 0}}}, false, true},
    {"WithinAnotherMainProgram", {{}, {{1, 0}, {2, 0}}}, false, true},
};

INSTANTIATE_TEST_SUITE_P(PortCheck, BothReleases, testing::ValuesIn(kReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Kind 1 with parameters 1 and 2 on port 0 meets only through the else branch, so the earlier
// release must walk both branches.
TEST(PortCheck, EarlierReleaseWalksBothBranches) {
  ProgramBuilder b;
  AddUse(b, {1, 0, 1});
  b.If("通用变量1>0", [&] { b.Add(BLOCK_DELAY_10MS); }, [&] { AddUse(b, {1, 0, 2}); });
  const ProgramList list = MakeProgramList(ProgramsOf(b.Finish()));
  EXPECT_TRUE(HasPortConflictInAnyProgram(list));
}

// ---- which pins each kind claims, and what it records there ----

struct KindRow {
  std::vector<std::int32_t> kinds;
  std::int32_t port;
  // First table slot claimed; slotCount slots from here on are filled.
  int firstSlot;
  int slotCount;
  std::int32_t mask;
  std::int32_t parameter;     // recorded for a block whose parameter is 7
  // Kind named as partner in the record, -1 for none.
  std::int32_t partner;
  std::int32_t recordedKind;  // -1: the block's own kind
};

// A use of any listed kind on the port fills the row's slot range with the row's record. For
// example, kind 33 on port 3 fills slots 12 to 15 with mask 1 and parameter 7. Kinds 64 and 65 on
// port 1 fill 28 to 31, recorded as kind 64 with partner 63. Fan kinds record parameter 0 although
// the block's parameter is 7.
const KindRow kKindRows[] = {
    {{0, 1, 2, 3, 31, 38, 41, 42, 43, 44, 45, 46, 48, 49, 53, 61, 71}, 8, 8, 4, 1, 7, -1, -1},
    {{0, 1, 2, 3, 31, 38, 41, 42, 43, 44, 45, 46, 48, 49, 53, 61, 71}, 9, 9, 1, 1, 7, -1, -1},
    {{11, 12, 39, 40}, 8, 8, 4, 1, 0, -1, -1},
    {{11, 12, 39, 40}, 10, 10, 1, 1, 0, -1, -1},
    {{9, 54, 57, 60}, 2, 8, 4, 1, 0, -1, -1},
    {{33, 34, 36, 47, 50, 51, 52, 56, 62, 68, 70}, 3, 12, 4, 1, 7, -1, -1},
    {{55}, 1, 28, 4, 8, 0, 63, -1},
    {{63}, 1, 28, 4, 0xFFFF, 0, -1, -1},
    {{64, 65}, 1, 28, 4, 1, 0, 63, 64},
    {{67}, 1, 28, 4, 2, 0, 63, -1},
    {{69}, 1, 28, 4, 4, 0, 63, -1},
};

// Parameter 7 lets the test see whether each record copies the block's parameter; a single use
// must never clash with itself.
PortUseTable TableAfter(std::int32_t kind, std::int32_t port) {
  const ProgramList list = MakeProgramList(ProgramsOf(Flat({{kind, port, 7}})));
  PortUseTable table;
  EXPECT_FALSE(CollectPortUse(list, *list.front(), table));
  return table;
}

TEST(PortCheck, EachKindClaimsItsPinsWithItsRecord) {
  for (const KindRow& row : kKindRows) {
    for (const std::int32_t kind : row.kinds) {
      const PortUseTable table = TableAfter(kind, row.port);
      for (int slot = 0; slot < kPortUseSlots; ++slot) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " port " << row.port << " slot " << slot);
        const PortUseRecord& record = table[static_cast<std::size_t>(slot)];
        // Slots outside the claimed range must stay free, marked by kind -1.
        if (slot < row.firstSlot || slot >= row.firstSlot + row.slotCount) {
          EXPECT_EQ(record.kind, -1);
          continue;
        }
        EXPECT_EQ(record.kind, row.recordedKind >= 0 ? row.recordedKind : kind);
        EXPECT_EQ(record.mask, row.mask);
        EXPECT_EQ(record.parameter, row.parameter);
        EXPECT_EQ(record.partner, row.partner);
        EXPECT_NE(record.block, nullptr);
      }
    }
  }
}

TEST(PortCheck, OtherKindsClaimNoPins) {
  std::vector<std::int32_t> listed = {BLOCK_IF, BLOCK_JOIN};
  for (const KindRow& row : kKindRows) listed.insert(listed.end(), row.kinds.begin(), row.kinds.end());
  // Each kind code 0 to 80 not in a row, nor the if and join blocks, must leave the whole table
  // free.
  for (std::int32_t kind = 0; kind <= 80; ++kind) {
    if (std::find(listed.begin(), listed.end(), kind) != listed.end()) continue;
    const PortUseTable table = TableAfter(kind, 0);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](const PortUseRecord& r) { return r.kind == -1; }))
        << "kind " << kind;
  }
}

// ---- branches and called sub-programs ----

TEST(PortCheck, ConflictInTheElseBranchIsFound) {
  ProgramBuilder b;
  AddUse(b, {0, 0, 1});
  // The then branch holds only a delay, so the clash of parameters 1 and 2 lies on the else path
  // alone.
  b.If("通用变量1>0", [&] { b.Add(BLOCK_DELAY_10MS); }, [&] { AddUse(b, {0, 0, 2}); });
  EXPECT_TRUE(Conflict(ProgramsOf(b.Finish())));
}

TEST(PortCheck, NestedIfsWalkEveryBranch) {
  ProgramBuilder b;
  // A touch on port 8 in the then branch and a track on port 8 in the nested else: only a walk of
  // every branch sees both.
  b.If("通用变量1>0", [&] { AddUse(b, {38, 8, 0}); },
       [&] { b.If("通用变量2>0", [&] { b.Add(BLOCK_DELAY_10MS); }, [&] { AddUse(b, {0, 8, 0}); }); });
  AddUse(b, {0, 12, 0});  // after both joins: walked once, no conflict of its own
  EXPECT_TRUE(Conflict(ProgramsOf(b.Finish())));

  ProgramBuilder clean;
  // The same touch on every path, even after the joins, never clashes; an empty then branch is
  // passed as {}.
  clean.If("通用变量1>0", [&] { AddUse(clean, {38, 8, 0}); },
           [&] { clean.If("通用变量2>0", {}, [&] { AddUse(clean, {38, 8, 0}); }); });
  AddUse(clean, {38, 8, 0});
  EXPECT_FALSE(Conflict(ProgramsOf(clean.Finish())));
}

TEST(PortCheck, LoopBodiesAreWalkedAndTheWalkEnds) {
  // The track on port 8 inside the loop fills slot 9, which the touch on port 9 after the loop
  // claims, so the walk must leave the body to find it.
  for (const std::int32_t loop : {BLOCK_WHILE, BLOCK_FOREVER}) {
    ProgramBuilder b;
    b.Loop(loop, [&] { AddUse(b, {0, 8, 1}); });
    AddUse(b, {38, 9, 0});
    EXPECT_TRUE(Conflict(ProgramsOf(b.Finish()))) << loop;
  }
}

// A main program with one use, then an if whose else branch calls the program at the given index.
BlockList MainCallingInElse(Use mainUse, int called) {
  ProgramBuilder b;
  AddUse(b, mainUse);
  b.If("通用变量1>0", [&] { b.Add(BLOCK_DELAY_10MS); }, [&] { AddCall(b, called); });
  return b.Finish();
}

TEST(PortCheck, CalledSubProgramInTheElseBranch) {
  // Track and touch on port 4 clash across the call; two tracks with one parameter do not.
  EXPECT_TRUE(Conflict(ProgramsOf(MainCallingInElse({0, 4, 1}, 1), Flat({{38, 4, 1}}, "子程序1"))));
  EXPECT_FALSE(Conflict(ProgramsOf(MainCallingInElse({0, 4, 1}, 1), Flat({{0, 4, 1}}, "子程序1"))));
  // Through a second level of calls.
  ProgramBuilder sub1("子程序1");
  // Main calls sub 1 in its else branch and sub 1 calls sub 2, whose track parameter 3 clashes
  // with main's parameter 1.
  AddCall(sub1, 2);
  EXPECT_TRUE(
      Conflict(ProgramsOf(MainCallingInElse({0, 4, 1}, 1), sub1.Finish(), Flat({{0, 4, 3}}, "子程序2"))));
}

TEST(PortCheck, UncalledSubProgramsAndOtherMainProgramsAreNotChecked) {
  // Both later programs would clash with main, but nothing calls them.
  EXPECT_FALSE(Conflict(ProgramsOf(Flat({{0, 4, 1}}), Flat({{0, 4, 2}}, "主程序2"), Flat({{38, 4, 1}}, "子程序1"))));
}

TEST(PortCheck, SelfAndMutualCallsEnd) {
  ProgramBuilder self("子程序1");
  AddUse(self, {0, 0, 1});
  AddCall(self, 1);
  // The self-calling sub repeats main's track with the same parameter: no clash, and the walk must
  // stop.
  EXPECT_FALSE(Conflict(ProgramsOf(MainCallingInElse({0, 0, 1}, 1), self.Finish())));

  // Sub 1 and sub 2 call each other; the conflict after the calls is found.
  ProgramBuilder a("子程序1");
  AddCall(a, 2);
  AddUse(a, {38, 0, 0});
  ProgramBuilder b("子程序2");
  AddCall(b, 1);
  AddUse(b, {0, 0, 5});
  // Kind 10 claims no slots; the clash is sub 1's touch on port 0 against sub 2's track there,
  // each reached after a call into the other.
  EXPECT_TRUE(Conflict(ProgramsOf(MainCallingInElse({10, 0, 0}, 1), a.Finish(), b.Finish())));

  // A sub-program calling the main program.
  ProgramBuilder back("子程序1");
  // Index 0 calls back into the main program itself.
  AddCall(back, 0);
  EXPECT_FALSE(Conflict(ProgramsOf(MainCallingInElse({0, 0, 1}, 1), back.Finish())));
}

TEST(PortCheck, CallIndexOutsideTheListIsSkipped) {
  // With two programs, index 2 is one past the end, and -1 and 1000 lie outside too; the
  // sub-program is therefore never reached.
  for (const int index : {-1, 2, 1000}) {
    ProgramBuilder b;
    AddCall(b, index);
    AddUse(b, {0, 0, 1});
    EXPECT_FALSE(Conflict(ProgramsOf(b.Finish(), Flat({{0, 0, 2}}, "子程序1")))) << index;
  }
}

// ---- the table itself ----

TEST(PortCheck, StoreRules) {
  const CBlock block;
  // Field order, as the values show: kind, mask, block, parameter, partner.
  const PortUseRecord init{63, 0xFFFF, &block, 0, -1};
  const PortUseRecord read{64, 1, &block, 0, 63};
  const PortUseRecord audio{55, 8, &block, 0, 63};
  const PortUseRecord track1{0, 1, &block, 1, -1};
  const PortUseRecord track2{0, 1, &block, 2, -1};
  const PortUseRecord touch{38, 1, &block, 1, -1};

  struct Case {
    const char* name;
    std::vector<PortUseRecord> stores;  // into slot 3, one after another
    bool lastAccepted;
    std::int32_t storedKind;  // slot 3 afterwards
  };
  // An init and a read that names it as partner share a slot, and the read stays whichever comes
  // first; two records naming the same partner clash.
  const Case cases[] = {
      {"FreeSlotTakesTheRecord", {track1}, true, 0},
      {"SameKindSameParameterKeepsTheFirst", {track1, track1}, true, 0},
      {"SameKindOtherParameter", {track1, track2}, false, 0},
      {"PartnerIsReplaced", {init, read}, true, 64},
      {"NewKindIsTheStoredPartner", {read, init}, true, 64},
      {"TwoSharersOfOnePartner", {read, audio}, false, 64},
      {"UnrelatedKinds", {track1, touch}, false, 0},
  };
  for (const Case& c : cases) {
    PortUseTable table;
    bool accepted = true;
    // Only the last store's result is kept.
    for (const PortUseRecord& record : c.stores) accepted = StorePortUse(table, 3, record);
    EXPECT_EQ(accepted, c.lastAccepted) << c.name;
    EXPECT_EQ(table[3].kind, c.storedKind) << c.name;
    for (int slot = 0; slot < kPortUseSlots; ++slot) {
      if (slot != 3) {
        EXPECT_EQ(table[static_cast<std::size_t>(slot)].kind, -1) << c.name;
      }
    }
  }
  PortUseTable table;
  // Slots 32 and -1 lie outside the table: the store reports success and writes nothing.
  EXPECT_TRUE(StorePortUse(table, 32, track1));
  EXPECT_TRUE(StorePortUse(table, -1, track1));
  EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](const PortUseRecord& r) { return r.kind == -1; }));
}

TEST(PortCheck, RecordsNameTheirBlock) {
  // A serial write on port 0, then a track on port 4 with parameter 7.
  const ProgramList list = MakeProgramList(ProgramsOf(Flat({{65, 0}, {0, 4, 7}})));
  PortUseTable table;
  EXPECT_FALSE(CollectPortUse(list, *list.front(), table));
  const BlockList& program = *list.front();
  // A serial write records itself as a serial read.
  for (int slot = 28; slot < 32; ++slot) {
    EXPECT_EQ(table[static_cast<std::size_t>(slot)].kind, 64);
    EXPECT_EQ(table[static_cast<std::size_t>(slot)].partner, 63);
    // The serial write, the first use, sits at index 1 of the program.
    EXPECT_EQ(table[static_cast<std::size_t>(slot)].block, program[1].get());
  }
  for (int slot = 4; slot < 8; ++slot) {
    EXPECT_EQ(table[static_cast<std::size_t>(slot)].kind, 0);
    EXPECT_EQ(table[static_cast<std::size_t>(slot)].parameter, 7);
  }
  // The track on port 4 stops at slot 7.
  EXPECT_EQ(table[8].kind, -1);
}

}  // namespace
