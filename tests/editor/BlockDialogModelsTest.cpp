// The block dialogs' members: what a block brings into each dialog, what
// OK writes back, and the rules the dialogs apply on the way.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "editor/BlockDialogKind.h"
#include "editor/DialogLists.h"
#include "editor/DisplayDialogModels.h"
#include "editor/ParameterDialogModels.h"
#include "editor/PortDialogModels.h"
#include "editor/SplitPortChoice.h"
#include "editor/TextDialogModels.h"
#include "platform/DialogNumbers.h"
#include "program/Release.h"

namespace {

// Builds a block with only the five fields the dialog models read. The real goes to m_fParam, the
// flags to m_nVarFlags and the port to m_nPort, and every other field keeps CBlock's default.
CBlock Make(std::int32_t kind, std::int32_t param = 0, float real = 0, std::int32_t flags = 0, std::int32_t port = 0) {
  CBlock block;
  block.m_nKind = kind;
  block.m_nParam = param;
  block.m_fParam = real;
  block.m_nVarFlags = flags;
  block.m_nPort = port;
  return block;
}

// Several kinds share one dialog, for example 4 and 5 both open Motor1. Kind 1000 opens
// CalledProgram just as 58 does.
TEST(BlockDialogKindTest, EveryKindOpensItsDialogOrNone) {
  using enum BlockDialogKind;
  struct Case {
    std::int32_t kind;
    BlockDialogKind dialog;
  };
  const Case cases[] = {
      {59, Code},       {30, Condition},  {18, Condition},  {19, Condition}, {13, Assignment}, {0, Sensor},
      {3, Sensor},      {31, Sensor},     {33, Sensor},     {36, Sensor},    {38, Sensor},     {41, Sensor},
      {53, Sensor},     {56, Sensor},     {61, Sensor},     {62, Sensor},    {64, Sensor},     {71, Sensor},
      {63, UartInit},   {4, Motor1},      {5, Motor1},      {7, Motor2},     {8, Motor2},      {9, Music},
      {32, Pen},        {60, ColorLed},   {10, Output},     {11, Output},    {12, Output},     {39, Output},
      {40, Output},     {16, Delay},      {20, Repeat},     {37, Motor3},    {54, LedDisplay}, {55, Audio},
      {57, LcdDisplay}, {58, CalledProgram}, {1000, CalledProgram},
      // Nothing to edit: fixed statements, the timer check and the structure.
      {6, None}, {14, None}, {15, None}, {17, None}, {21, None}, {22, None}, {23, None}, {24, None},
      {25, None}, {26, None}, {27, None}, {28, None}, {29, None},
  };
  // The kind is streamed into the failure message, so a wrong table entry names its case.
  for (const Case& c : cases) EXPECT_EQ(DialogKindFor(c.kind), c.dialog) << "kind " << c.kind;
}

// ParseIntText accepts surrounding spaces and a leading sign. It refuses inner spaces, trailing
// letters, a decimal point and a hex prefix.
TEST(DialogNumbersTest, ReadsWholeNumbersOnly) {
  EXPECT_EQ(ParseIntText(" 42 "), 42);
  EXPECT_EQ(ParseIntText("-7"), -7);
  EXPECT_EQ(ParseIntText("+7"), 7);
  // "99999999999" is beyond a 32-bit int, so an overflowing value is refused outright rather than
  // wrapped.
  for (const char* refused : {"", " ", "4 2", "12abc", "1.5", "0x10", "99999999999"}) {
    EXPECT_FALSE(ParseIntText(refused)) << refused;
  }
  // Exponent notation with surrounding spaces is read, so " 1e2 " gives 100. Trailing units and
  // the words nan and inf are refused, so only finite numbers get through.
  EXPECT_EQ(ParseFloatText("2.5"), 2.5);
  EXPECT_EQ(ParseFloatText(" 1e2 "), 100.0);
  for (const char* refused : {"", "abc", "1.5s", "nan", "inf"}) EXPECT_FALSE(ParseFloatText(refused)) << refused;
}

// Both bounds are inclusive: 360 is accepted while 361 and -0.5 are refused. With the third
// initializer true, only whole numbers pass, so 2.5 fails in 0 to 100. Each refusal text embeds
// the two bounds and differs between the real and whole-number forms.
TEST(DialogNumbersTest, RangesRefuseOutsideAndNamedTheirBounds) {
  const NumberRange turn{0, 360, false};
  EXPECT_EQ(turn.Accept("360"), 360.0);
  EXPECT_FALSE(turn.Accept("361"));
  EXPECT_FALSE(turn.Accept("-0.5"));
  EXPECT_FALSE(turn.Accept("x"));
  EXPECT_EQ(turn.Refusal(), "请输入一个介于 0 和 360 之间的数。");
  const NumberRange repeat{0, 100, true};
  EXPECT_EQ(repeat.Accept("100"), 100.0);
  EXPECT_FALSE(repeat.Accept("2.5"));
  EXPECT_EQ(repeat.Refusal(), "请输入一个介于 0 和 100 之间的整数。");
}

// FormatFloat uses six significant digits and drops trailing zeros: 1/3 gives 0.333333, 2 gives
// "2", and 123456789 switches to exponent form.
TEST(DialogNumbersTest, RealsShowSixSignificantDigits) {
  EXPECT_EQ(FormatFloat(2), "2");
  EXPECT_EQ(FormatFloat(0.25), "0.25");
  EXPECT_EQ(FormatFloat(1.0 / 3), "0.333333");
  EXPECT_EQ(FormatFloat(123456789), "1.23457e+08");
  // The widened float 0.1 differs from 0.1 only past the sixth significant digit, so it still
  // prints as "0.1".
  EXPECT_EQ(FormatFloat(static_cast<float>(0.1)), "0.1");
}

// Truncation goes toward zero: 89.9 gives 89 and -2.7 gives -2. Reals beyond int range saturate at
// INT_MAX or INT_MIN, and NaN gives 0, so no stored real reaches an undefined float-to-int
// conversion.
TEST(DialogNumbersTest, TruncationStaysDefinedForAnyStoredReal) {
  EXPECT_EQ(TruncToInt(89.9), 89);
  EXPECT_EQ(TruncToInt(-2.7), -2);
  EXPECT_EQ(TruncToInt(1e20), INT_MAX);
  EXPECT_EQ(TruncToInt(-1e20), INT_MIN);
  EXPECT_EQ(TruncToInt(std::nan("")), 0);
}

// A number, or a general variable by its flag bit, in and back out.
TEST(ParameterModelsTest, MotorPairTakesEachSideFromItsOwnFlag) {
  // kVarFlagParam is set, so the left side reads m_nParam (3) as a variable. kVarFlagFloat is
  // clear, so the right side reads m_fParam as a number, and 50.7 is shown as 50.
  CBlock block = Make(4, 3, 50.7f, kVarFlagParam);
  const MotorPairModel model = MotorPairModel::FromBlock(block);
  EXPECT_TRUE(model.left.useVariable);
  EXPECT_EQ(model.left.variable, 3);
  EXPECT_FALSE(model.right.useVariable);
  EXPECT_EQ(model.right.value, 50);
  EXPECT_EQ(model.right.variable, -1);  // no variable shown until one is chosen

  MotorPairModel changed = model;
  // Each side is given as {useVariable, variable, value}. Here the left becomes the number -40 and
  // the right becomes variable 9.
  changed.left = {false, -1, -40};
  changed.right = {true, 9, 0};
  // Only the float flag is written, because only the right side now uses a variable. The left
  // number lands in m_nParam, and the right's variable index is stored in m_fParam as the real
  // 9.0.
  changed.WriteTo(block);
  EXPECT_EQ(block.m_nVarFlags, kVarFlagFloat);
  EXPECT_EQ(block.m_nParam, -40);
  EXPECT_EQ(block.m_fParam, 9.0f);
}

TEST(ParameterModelsTest, MoveAmountRangeFollowsTheKind) {
  // For kind 7 the amount comes from m_fParam and is limited to 600. For kind 8 both flags are
  // set, so speed and amount are variables 2 and 4, and the amount is limited to 360.
  MoveModel forward = MoveModel::FromBlock(Make(7, 100, 1.5f));
  EXPECT_EQ(forward.amount.value, 1.5);
  EXPECT_TRUE(forward.AmountRange().Accept("600"));
  EXPECT_FALSE(forward.AmountRange().Accept("601"));
  MoveModel turn = MoveModel::FromBlock(Make(8, 2, 4.0f, kVarFlagParam | kVarFlagFloat));
  EXPECT_EQ(turn.speed.variable, 2);
  EXPECT_EQ(turn.amount.variable, 4);
  EXPECT_TRUE(turn.AmountRange().Accept("360"));
  EXPECT_FALSE(turn.AmountRange().Accept("361"));
}

TEST(ParameterModelsTest, DelayAndRepeatKeepOtherFlagsOnlyWithAVariable) {
  // A delay keeps its seconds in m_fParam and its variable in m_nParam. Choosing a variable adds
  // kVarFlagParam and keeps the float flag already set. Choosing a number clears every flag. Each
  // write leaves the other field as it was.
  CBlock delay = Make(16, 0, 0.25f, kVarFlagFloat);
  DelayModel model = DelayModel::FromBlock(delay);
  EXPECT_FALSE(model.seconds.useVariable);
  model.seconds = {true, 2, 0};
  model.WriteTo(delay);
  EXPECT_EQ(delay.m_nVarFlags, kVarFlagFloat | kVarFlagParam);
  EXPECT_EQ(delay.m_nParam, 2);
  EXPECT_EQ(delay.m_fParam, 0.25f);  // the seconds stay

  model.seconds = {false, 0, 3.5};
  model.WriteTo(delay);
  EXPECT_EQ(delay.m_nVarFlags, 0);
  EXPECT_EQ(delay.m_fParam, 3.5f);
  EXPECT_EQ(delay.m_nParam, 2);  // the variable stays

  // A repeat keeps both the count and its variable in m_nParam, so writing the number 7 replaces
  // variable 4 and clears the flags.
  CBlock loop = Make(20, 4, 0, kVarFlagParam);
  RepeatModel repeat = RepeatModel::FromBlock(loop);
  EXPECT_TRUE(repeat.count.useVariable);
  EXPECT_EQ(repeat.count.variable, 4);
  repeat.count = {false, 0, 7};
  repeat.WriteTo(loop);
  EXPECT_EQ(loop.m_nVarFlags, 0);
  EXPECT_EQ(loop.m_nParam, 7);
}

TEST(ParameterModelsTest, GenericMotorWritesItsMotorPort) {
  // The speed comes from m_nParam and the motor port from m_nPort. Writing with the speed as a
  // number gives flags 0, which drops the float flag the block brought in.
  CBlock block = Make(37, 100, 0, kVarFlagFloat, 1);
  GenericMotorModel model = GenericMotorModel::FromBlock(block);
  EXPECT_EQ(model.motorPort, 1);
  EXPECT_EQ(model.speed.value, 100);
  model.motorPort = 3;
  model.WriteTo(block);
  EXPECT_EQ(block.m_nPort, 3);
  EXPECT_EQ(block.m_nVarFlags, 0);
}

TEST(ParameterModelsTest, NegativePortsOfLampsAndOutputsReadAsTheFirst) {
  // A negative m_nPort, such as -3 or -1, is read as port index 0.
  EXPECT_EQ(ColorLedModel::FromBlock(Make(60, 2, 0, 0, -3)).portIndex, 0);
  EXPECT_EQ(OutputModel::FromBlock(Make(10, 1, 0, 0, -1)).portIndex, 0);
}

TEST(SplitPortChoiceTest, PortIndexIsSecondaryPlusFourTimesMain) {
  // With a false first argument the index is secondary + 4 × main. Main 2 gives 8, and adding
  // secondary 3 gives 11.
  SplitPortChoice choice(false, 32, 0);
  choice.SetMain(2);
  EXPECT_EQ(choice.PortIndex(), 8);
  choice.SetSecondaryTicked(true);
  choice.SetSecondary(3);
  EXPECT_EQ(choice.PortIndex(), 11);
  choice.SetSecondaryTicked(false);  // clearing the box drops the letter
  EXPECT_EQ(choice.Secondary(), 0);
  EXPECT_EQ(choice.PortIndex(), 8);

  // SetPortIndex splits the index the same way. 17 = 4 × 4 + 1 gives main 4 and secondary 1 with
  // the box ticked. 20 = 5 × 4 + 0 leaves the box unticked.
  choice.SetPortIndex(17);  // from the full list: P5 B ticks the box
  EXPECT_EQ(choice.Main(), 4);
  EXPECT_EQ(choice.Secondary(), 1);
  EXPECT_TRUE(choice.SecondaryTicked());
  choice.SetPortIndex(20);
  EXPECT_FALSE(choice.SecondaryTicked());
}

TEST(SplitPortChoiceTest, SingleIndexKindsUseTheMainIndexAlone) {
  // The kinds in the first list take a single port index and the kinds in the second list do not.
  // With a true first argument the main index alone is the port index, so 6 gives 6.
  for (std::int32_t kind : {33, 34, 35, 36, 47, 50, 51, 52, 56, 62, 64, 65, 66, 67, 68, 69, 70}) {
    EXPECT_TRUE(IsSingleIndexPortKind(kind)) << kind;
  }
  for (std::int32_t kind : {0, 1, 2, 3, 31, 38, 41, 53, 61, 71, 10, 40}) EXPECT_FALSE(IsSingleIndexPortKind(kind)) << kind;
  SplitPortChoice choice(true, 8, 5);
  EXPECT_EQ(choice.Main(), 5);
  choice.SetMain(6);
  EXPECT_EQ(choice.PortIndex(), 6);
}

TEST(SplitPortChoiceTest, AnIndexPastTheModelsPortsHasNoEntry) {
  // An index past the entry count has no list entry, but Main still reports 6, so the stored value
  // is kept rather than replaced.
  SplitPortChoice outputs(true, 4, 6);  // model 0 names four output ports
  EXPECT_FALSE(outputs.HasEntry());
  EXPECT_EQ(outputs.Main(), 6);
  outputs.SetMain(2);
  EXPECT_TRUE(outputs.HasEntry());
  // A negative index is not split: main and secondary both report -1 and no entry is shown.
  SplitPortChoice negative(false, 32, -1);
  EXPECT_FALSE(negative.HasEntry());
  EXPECT_EQ(negative.Main(), -1);
  EXPECT_EQ(negative.Secondary(), -1);
}

TEST(SensorModelTest, VariableIsBroughtIntoItsGroup) {
  struct Case {
    std::int32_t kind;
    std::int32_t param;
    int varIndex;
    const char* firstName;
  };
  // m_nParam is clamped into the kind's group: for kind 0, 7 gives 3 and -2 gives 0. Each group's
  // names start at its own first entry.
  const Case cases[] = {
      {0, 7, 3, "轨迹变量1"},  {0, -2, 0, "轨迹变量1"},       {1, 2, 2, "红外避障变量1"}, {2, 5, 0, "声音变量"},
      {38, 4, 3, "触碰变量1"}, {61, 1, 1, "通用开关量1"},     {62, 3, 3, "通用模拟量1"},  {64, 0, 0, "串口输入变量1"},
      {65, 9, 3, "串口输出变量1"}, {66, 2, 2, "颜色变量1"}, {70, 1, 1, "亮度变量1"},      {71, 0, 0, "电容感应变量1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SensorModel::FromBlock(Make(c.kind, c.param)).varIndex, c.varIndex) << c.kind;
    EXPECT_EQ(SensorVariableNames(c.kind).front(), c.firstName) << c.kind;
  }
}

TEST(SensorModelTest, EarlierReleaseFindsTheMovedGroups) {
  // The ScopedRelease object switches the release for the rest of the test. Under it, kinds 65 to
  // 67 find their groups at other first slots, 66 and 67 share slot 62, and kind 0 starts at 22.
  ScopedRelease earlier(Release::Earlier);
  EXPECT_EQ(SensorVariablesOf(65)->firstSlot, 58);
  EXPECT_EQ(SensorVariablesOf(66)->firstSlot, 62);
  EXPECT_EQ(SensorVariablesOf(67)->firstSlot, 62);
  EXPECT_EQ(SensorVariableNames(65).back(), "串口输出变量4");
  EXPECT_EQ(SensorVariableNames(67).front(), "颜色变量1");
  EXPECT_EQ(SensorVariablesOf(0)->firstSlot, 22);
}

TEST(SensorModelTest, SerialKindsAlwaysUseTheEighthPort) {
  // These kinds read port 7 whatever m_nPort holds (2 here), while kind 62 keeps the stored 2.
  for (std::int32_t kind : {64, 65, 67, 69}) EXPECT_EQ(SensorModel::FromBlock(Make(kind, 0, 0, 0, 2)).portIndex, 7);
  EXPECT_EQ(SensorModel::FromBlock(Make(62, 0, 0, 0, 2)).portIndex, 2);
}

TEST(SensorModelTest, FullListsFollowTheKindAndModel) {
  // The list length depends on both kind and model: kind 0 has 35 names under model 0 and 32 under
  // model 2. A single-index kind such as 33 lists only 4.
  EXPECT_EQ(SensorPortNames(0, 0).size(), 35u);
  EXPECT_EQ(SensorPortNames(0, 2).size(), 32u);
  EXPECT_EQ(SensorPortNames(33, 0).size(), 4u);
  EXPECT_EQ(SensorPortNames(34, 1)[2], "P6C");
  EXPECT_EQ(PortNameList(PortTable::Extended, 2).size(), 44u);
}

TEST(OutputModelTest, ValueIsOnOffPlusTwiceTheLevel) {
  struct Case {
    int param, onOff, level;
  };
  // paramValue = onOff + 2 × level, so values 0 to 3 cover every pair.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 1, 1}}) {
    const OutputModel model = OutputModel::FromBlock(Make(40, c.param));
    EXPECT_EQ(model.OnOff(), c.onOff) << c.param;
    EXPECT_EQ(model.Level(), c.level) << c.param;
  }
  OutputModel model = OutputModel::FromBlock(Make(39, 3));
  // Choosing off at level 1 turns 3 into 2.
  model.Choose(0, model.Level());  // switched to "[关]" at the low level
  EXPECT_EQ(model.paramValue, 2);
  // Kind 39 offers a level and kind 12 does not.
  EXPECT_TRUE(model.OffersLevel());
  EXPECT_FALSE(OutputModel::FromBlock(Make(12, 1)).OffersLevel());
}

TEST(TextModelsTest, LineEndsBecomeCrLf) {
  struct Case {
    const char* text;
    const char* stored;
  };
  // Lone CR, lone LF and CRLF each become one CRLF. "\r\r\n" is therefore two line ends: a lone
  // CR, then a CRLF.
  const Case cases[] = {
      {"a\rb\n\rc", "a\r\nb\r\n\r\nc"},  // a lone CR, then LF CR: an empty line
      {"a\r\nb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseLineEnds(c.text), c.stored) << c.text;
}

TEST(TextModelsTest, ConditionNeedsAComparisonOrLogicalOperator) {
  // Accepted inputs contain a negation, comparison, equality or a doubled logical operator. A
  // plain "=", a single "&" or "|", and arithmetic are refused.
  for (const char* accepted : {"!1", "a<3", "a>=3", "a==b", "a!=b", "x&&y", "x||y", "通用变量1>0"}) {
    EXPECT_TRUE(HasLogicalOperator(accepted)) << accepted;
  }
  for (const char* refused : {"1", "", "a=b", "a+b", "a|b", "a&b"}) EXPECT_FALSE(HasLogicalOperator(refused)) << refused;
}

TEST(TextModelsTest, AssignmentTargetsAreClampedIntoTheList) {
  const auto names = AssignmentTargetNames();
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names[9], "通用变量10");
  EXPECT_EQ(names[12], "串口输出变量3");
  struct Case {
    std::int32_t param;
    int target;
  };
  // Targets are clamped into the 14 entries: 12 stays 12, -1 gives 0, and both 14 and 25 give 13.
  for (const Case& c : {Case{12, 12}, Case{-1, 0}, Case{14, 13}, Case{25, 13}}) {
    EXPECT_EQ(AssignmentModel::FromBlock(Make(13, c.param)).target, c.target) << c.param;
  }
  // Under the earlier release the list is laid out differently, so index 10 holds a different
  // name.
  ScopedRelease earlier(Release::Earlier);
  EXPECT_EQ(AssignmentTargetNames()[10], "串口输出变量1");
}

TEST(DialogListsTest, EarlierReleaseOffersOneGeneralVariable) {
  // The current release offers ten general variables and the earlier release offers only the
  // first.
  EXPECT_EQ(GeneralVariableList().size(), 10u);
  EXPECT_EQ(GeneralVariableList()[2], "通用变量3");
  ScopedRelease earlier(Release::Earlier);
  EXPECT_EQ(GeneralVariableList(), std::vector<std::string>{"通用变量1"});
}

TEST(DisplayModelsTest, RecordAndPlayAlwaysStoresTheEighthPort) {
  // The volume comes from m_nParam. Writing stores port 7 whatever the block held, 3 here.
  CBlock block = Make(55, 8, 1, 0, 3);
  block.m_strName = "a.mp3";
  AudioModel model = AudioModel::FromBlock(block);
  EXPECT_EQ(model.volume, 8);
  model.WriteTo(block);
  EXPECT_EQ(block.m_nPort, 7);
}

TEST(DisplayModelsTest, LcdBacklightIsStoredAsAReal) {
  // The backlight is the truncated m_fParam, so 2.5 shows as 2. Writing an unchanged level leaves
  // 2.5 in place, and a changed level is stored as the real 3.0.
  CBlock block = Make(57, 52, 2.5f, 0, 1);
  LcdDisplayModel model = LcdDisplayModel::FromBlock(block);
  EXPECT_EQ(model.backlight, 2);
  model.WriteTo(block);
  EXPECT_EQ(block.m_fParam, 2.5f);  // unchanged level: the block's own value stays
  model.backlight = 3;
  model.WriteTo(block);
  EXPECT_EQ(block.m_fParam, 3.0f);
}

}  // namespace
