// The engine's checker and evaluator against independent models, over
// many generated texts (fixed seeds, so every run sees the same texts).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ExpressionModels.h"
#include "program/Release.h"
#include "program/Variables.h"
#include "simulation/Expression.h"

namespace {

// Generates texts the checker accepts: a logical not only at the very start,
// "(" never right after "(", ")" always right after a number or name.
class AcceptedTextGenerator {
 public:
  explicit AcceptedTextGenerator(std::uint32_t seed) : rng_(seed) {}

  std::string Text() {
    std::string t = Chance(8) ? "!" : "";
    t += Expression(3);
    return Blanks(t);
  }

  RobotVariables Variables() {
    RobotVariables v{};
    for (auto& x : v) x = Number();
    return v;
  }

 private:
  bool Chance(int inverse) { return Pick(inverse) == 0; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::int32_t Number() {
    constexpr std::int32_t kEdges[] = {0, 1, -1, 2, -2, 7, std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min()};
    if (Chance(3)) return kEdges[Pick(std::size(kEdges))];
    return std::uniform_int_distribution<std::int32_t>(-1000, 1000)(rng_);
  }

  std::string Literal() {
    switch (Pick(6)) {
      case 0: return std::to_string(Pick(10));
      case 1: return "0" + std::to_string(Pick(100));
      case 2: return std::to_string(std::uniform_int_distribution<std::uint64_t>(0, 99'999'999'999)(rng_));
      case 3: return "2147483648";
      default: return std::to_string(Pick(1000));
    }
  }

  std::string Operand() {
    if (Chance(2)) return Literal();
    const auto table = VariableTable();
    return std::string(table[static_cast<std::size_t>(Pick(static_cast<int>(table.size())))].displayName);
  }

  // One operand with an optional sign (never right after a binary "+" or
  // "-"); a group when allowed.
  std::string Unary(int depth, bool groupAllowed, bool signAllowed) {
    std::string sign = signAllowed && Chance(3) ? (Chance(2) ? "-" : "+") : "";
    if (depth > 0 && groupAllowed && Chance(3)) return sign + "(" + Expression(depth - 1, /*inGroup=*/true) + ")";
    return sign + Operand();
  }

  std::string Expression(int depth, bool inGroup = false) {
    static const char* const kOperators[] = {"*", "/", "+", "-", "<", "<=", ">", ">=", "==", "!=", "&&", "||"};
    const int count = 1 + Pick(4);
    std::string t;
    for (int i = 0; i < count; ++i) {
      std::string_view op;
      if (i > 0) t += op = kOperators[Pick(std::size(kOperators))];
      const bool last = i == count - 1;
      std::string u = Unary(depth, !(inGroup && last), /*signAllowed=*/op != "+" && op != "-");
      if (inGroup && i == 0 && u.front() == '(') u = "-" + u;  // "((" is refused
      t += u;
    }
    return t;
  }

  std::string Blanks(const std::string& t) {
    std::string out;
    for (char c : t) {
      if (Chance(12)) out += ' ';
      out += c;
    }
    return out;
  }

  std::mt19937 rng_;
};

TEST(ExpressionDifferential, AgreesWithDescentAndTextReduction) {
  for (const Release release : {Release::Current, Release::Earlier}) {
    const ScopedRelease scoped(release);
    AcceptedTextGenerator gen(20240611);
    int folded = 0;
    int failures = 0;
    for (int n = 0; n < 10000 && failures < 10; ++n) {
      const std::string text = gen.Text();
      const RobotVariables vars = gen.Variables();
      const CompiledExpression compiled(text);
      bool foldedHere = false;
      const std::int32_t reduced = ReductionValue(text, vars, &foldedHere);
      folded += foldedHere;
      const bool ok = compiled.accepted() && compiled.Evaluate(vars) == DescentValue(text, vars) &&
                      compiled.Evaluate(vars) == reduced;
      if (!ok) {
        ++failures;
        ADD_FAILURE() << '"' << text << "\" accepted " << compiled.accepted() << " value "
                      << compiled.Evaluate(vars) << " descent " << DescentValue(text, vars) << " reduction "
                      << reduced;
      }
    }
    // Both the literal reading and the folded one are exercised.
    EXPECT_GT(folded, 300);
    EXPECT_LT(folded, 8000);
  }
}

// Random strings of the language's pieces, many of them ill-formed: the
// checker decides as the literal reading of its rules does.
TEST(ExpressionDifferential, CheckerAgreesWithLiteralReading) {
  static const char* const kPieces[] = {
      "0", "1", "1", "2", "9", "12", "+", "-", "*", "/", "!", "<", ">", "=", "=", "&", "&", "|", "|", "(", "(",
      ")", ")", " ", "\t", "a", "变量", "通用变量1", "通用变量10", "湿度(水)变量", "空气质量", "时间变量", "通用开关量4",
  };
  std::mt19937 rng(7);
  int accepted = 0;
  for (int n = 0; n < 30000; ++n) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 10)(rng);
    for (int i = 0; i < length; ++i) {
      text += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(rng)];
    }
    const int expected = LiteralCheck(text);
    accepted += expected == 0;
    ASSERT_EQ(CheckStatement(text), expected) << '"' << text << '"';
  }
  EXPECT_GT(accepted, 300);
}

}  // namespace
