#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "program/Gbk.h"
#include "program/Release.h"
#include "program/Variables.h"
#include "simulation/Expression.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr int kGeneral1 = 52;   // "通用变量1"
constexpr int kGeneral10 = 61;  // "通用变量10"

struct ValueCase {
  const char* text;
  std::int32_t expected;
  int slot = -1;  // when set, this variable holds `value`
  std::int32_t value = 0;
};

void ExpectValues(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    RobotVariables vars{};
    if (c.slot >= 0) vars[static_cast<std::size_t>(c.slot)] = c.value;
    EXPECT_EQ(CheckStatement(c.text), 0) << c.text;
    EXPECT_EQ(EvaluateExpression(c.text, vars), c.expected) << c.text;
  }
}

TEST(Expression, WorkedExamples) {
  ExpectValues({
      {"-5+3", -2},
      {"3*-2", -6},
      {"2-(1-3)", 4},
      {"1-2-3", -4},
      {"10/(5-5)", 0},
      {"!0&&1", 1},
      {"!(1+2)", 0},
      {"0-通用变量1", 5, kGeneral1, -5},
  });
}

TEST(Expression, EvaluatorEdgeCases) {
  ExpectValues({
      {"(1+(2+3)*4)", 21},
      {"通用变量10", 17, kGeneral10, 17},
      {"!12", 0},
      {"!0", 1},
      {"3/0", 0},
      {"7/2", 3},
      {"-7/2", -3},
      {"1<2<3", 1},
      {"3>2>1", 0},  // (3>2)>1
      {"1-通用变量1", 3, kGeneral1, -2},
      {"1+2*3==7&&2<=2||0", 1},
      {"8/2*3", 12},
      {"1==1!=0", 1},
      {"!2*3", 0},  // the not takes only its own operand
      {" 1 2 + 通用 变量1 ", 15, kGeneral1, 3},  // blanks go before anything else
      {"湿度(水)变量>10", 1, 14, 11},
      {"空气质量+通用模拟量1*通用开关量4", 0},
  });
}

TEST(Expression, CheckerEdgeCases) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"通用变量10>5", 0},
      {"通用变量15>5", 1},
      {"", 1},
      {"   ", 1},
      {"1=2", 1},
      {"1&2", 1},
      {"1|2", 1},
      {"1<>2", 1},
      {"()", 1},
      {"((1))", 1},
      {"(1+(2))", 1},
      {"2(3)", 1},
      {"(1+(2+3)*4)", 0},
      {"!通用变量1", 0},
      {"1&&!0", 1},
      {"(!1)", 1},
      {"1+-2", 1},
      {"1--2", 1},
      {"1*-2", 0},
      {"2通用变量1", 1},
      {"(1)通用变量1", 1},
      {"湿度(水)变量>10", 0},
      // Further cases of the same rules.
      {"-(1+2)", 0},
      {"(-(1+2)*3)", 0},
      {"!-1", 0},
      {"!!1", 1},
      {"1<=-2", 0},
      {"1<==2", 1},
      {"1!", 1},
      {"1<", 1},
      {"(1", 1},
      {"1)", 1},
      {"1.5", 1},
      {"a>1", 1},
      {"\t1", 1},
      {"通用变量1通用变量2", 1},
      {"通用变量", 1},
      // The bare word is taken as a name when what follows reads as 1.
      {"变量1", 0},
      {"变量001>0", 0},
      {"变量+1", 0},
      {"变量2", 1},
      {"变量", 1},
      {"1变量1", 1},
      // Text before a name that would make another name of it is no name.
      {"通用声音变量", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckStatement(c.text), c.expected) << '"' << c.text << '"';
}

// Where reading the text literally would leave two signs side by side, or
// trap, or read an unreadable number, the value is the arithmetic one.
TEST(Expression, ValuesAreArithmeticWhereTextWouldMislead) {
  ExpectValues({
      {"-2147483648/-1", kMin},
      {"-(0-5)", 5},
      {"+(0-5)", -5},
      {"-(0-3)*2", 6},
      {"-通用变量1", 5, kGeneral1, -5},
      {"+通用变量1", -5, kGeneral1, -5},
      {"3*-通用变量1", 15, kGeneral1, -5},
      {"!-通用变量1", 0, kGeneral1, -5},
      {"-通用变量1", kMin, kGeneral1, kMin},
      {"2147483647+1", kMin},
      {"65536*65536", 0},
      {"2147483648", kMin},
      {"-2147483648", kMin},
      {"4294967297", 1},
      {"99999999999>0", 1},  // 1215752191 once wrapped
      {"0001", 1},
  });
}

TEST(Expression, BareWordReadsAsZero) {
  RobotVariables vars{};
  vars.fill(9);
  EXPECT_EQ(EvaluateExpression("变量1", vars), 0);
  EXPECT_EQ(EvaluateExpression("变量+1", vars), 1);
  EXPECT_EQ(EvaluateExpression("2*变量01+3", vars), 3);
}

TEST(Expression, RejectedTextEvaluatesToZero) {
  RobotVariables vars{};
  vars.fill(4);
  for (const char* text : {"", "1=2", "通用变量1+", "1&&!0", "abc"}) {
    const CompiledExpression e(text);
    EXPECT_FALSE(e.accepted()) << text;
    EXPECT_EQ(e.Evaluate(vars), 0) << text;
    EXPECT_EQ(EvaluateExpression(text, vars), 0) << text;
  }
}

TEST(Expression, EveryNameDenotesItsSlotInEitherRelease) {
  for (const Release release : {Release::Current, Release::Earlier}) {
    const ScopedRelease scoped(release);
    const auto table = VariableTable();
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
      RobotVariables vars{};
      vars[slot] = static_cast<std::int32_t>(slot) + 100;
      const std::string text = "1*" + std::string(table[slot].displayName);
      EXPECT_EQ(CheckStatement(text), 0) << text;
      EXPECT_EQ(EvaluateExpression(text, vars), vars[slot]) << text;
    }
  }
}

TEST(Expression, CompiledFormBindsTheReleaseItWasBuiltIn) {
  RobotVariables vars{};
  vars[48] = 3;  // "通用变量1" in the earlier release
  vars[52] = 5;  // "通用变量1" in the current one
  const CompiledExpression current("通用变量1*2");
  CompiledExpression earlier("");
  {
    const ScopedRelease scoped(Release::Earlier);
    earlier = CompiledExpression("通用变量1*2");
  }
  EXPECT_EQ(current.Evaluate(vars), 10);
  EXPECT_EQ(earlier.Evaluate(vars), 6);
  vars[52] = -1;
  EXPECT_EQ(current.Evaluate(vars), -2);
}

// Names are recognised left to right, longest first. That gives the same
// reading as replacing whole names table-wide only because no name overlaps
// another, except "通用变量1" beginning "通用变量10".
TEST(Expression, NamesOverlapOnlyAtTheGeneralVariablePair) {
  for (const Release release : {Release::Current, Release::Earlier}) {
    const ScopedRelease scoped(release);
    for (const VariableRow& a : VariableTable()) {
      for (const VariableRow& b : VariableTable()) {
        if (&a == &b) continue;
        const bool knownPair = a.displayName == "通用变量10" && b.displayName == "通用变量1";
        EXPECT_EQ(a.displayName.find(b.displayName) != std::string_view::npos, knownPair)
            << a.displayName << " / " << b.displayName;
        for (std::size_t cut = 1; cut < a.displayName.size(); ++cut) {
          EXPECT_FALSE(b.displayName.starts_with(a.displayName.substr(cut))) << a.displayName << " / " << b.displayName;
        }
      }
    }
  }
}

TEST(Expression, LengthIsCappedInStoredBytes) {
  // "通用变量1+" is 14 bytes of UTF-8 but 10 bytes once stored.
  std::string text;
  while (GbkByteLength(text) + 10 < kMaxExpressionBytes) text += "通用变量1+";
  text += std::string(kMaxExpressionBytes - GbkByteLength(text), '1');
  ASSERT_EQ(GbkByteLength(text), kMaxExpressionBytes);
  ASSERT_GT(text.size(), kMaxExpressionBytes);
  RobotVariables vars{};
  vars[kGeneral1] = 1;
  EXPECT_EQ(CheckStatement(text), 0);
  EXPECT_NE(EvaluateExpression(text, vars), 0);
  text += "1";
  EXPECT_EQ(CheckStatement(text), 1);
  EXPECT_EQ(EvaluateExpression(text, vars), 0);
  EXPECT_EQ(CheckStatement(std::string(10'000'000, '1')), 1);
}

TEST(Expression, DeepNestingWithinTheCapEvaluates) {
  // (1+(1+(1+ ... 1)*1)*1) nested as deep as the cap allows.
  std::string open;
  std::string close;
  while (open.size() + close.size() + 8 <= kMaxExpressionBytes) {
    open += "(1+";
    close += "*1)";
  }
  const std::string text = open + "1" + close;
  ASSERT_EQ(CheckStatement(text), 0);
  EXPECT_EQ(EvaluateExpression(text, RobotVariables{}), static_cast<std::int32_t>(open.size() / 3 + 1));
}

}  // namespace
