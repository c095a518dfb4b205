/*
 * Three models of the expression language that work on the text alone. Descent evaluates
 * blank-free text by precedence, computing in 64 bits and wrapping each arithmetic result to 32.
 * ReductionValue substitutes each name's value in ReplacementOrder, folds doubled signs, reduces
 * innermost groups and splices them back, then runs the operator passes over the flat rest.
 * LiteralCheck substitutes names the same way and then scans characters, returning 0 to accept and
 * 1 to refuse. The replacement order is cached per release, so each model reads the table of the
 * release active when it runs.
 */
#include "ExpressionModels.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "program/Release.h"
#include "program/Variables.h"

namespace {

// Only the space is dropped; a tab stays and LiteralCheck's default case refuses it.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps the low 32 bits, e.g. 2147483648 becomes -2147483648.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Slots in replacement order: slot order, but a name that begins a longer
// name waits until that name is done.
std::vector<std::size_t> ComputeReplacementOrder() {
  const auto table = VariableTable();
  std::vector<std::size_t> order;
  std::vector<bool> done(table.size());
  // For each slot, every longer name that begins with its name is queued first, so "通用变量10" is
  // replaced before "通用变量1"; the other way round would leave the shorter name's value followed by
  // "0".
  for (std::size_t s = 0; s < table.size(); ++s) {
    for (std::size_t t = 0; t < table.size(); ++t) {
      if (!done[t] && t != s && table[t].displayName.starts_with(table[s].displayName)) {
        order.push_back(t);
        done[t] = true;
      }
    }
    if (!done[s]) order.push_back(s);
    done[s] = true;
  }
  return order;
}

const std::vector<std::size_t>& ReplacementOrder() {
  // The table differs between releases, so each release gets its own order, computed on first use.
  static std::vector<std::size_t> orders[2];  // per release
  auto& order = orders[ActiveRelease().release == Release::Current ? 0 : 1];
  if (order.empty()) order = ComputeReplacementOrder();
  return order;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes past the inserted text, so a replacement that contains `what` is not
  // replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// atoi's reading: blanks, a sign, digits up to the first non-digit.
bool AtoiGivesOne(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  // A minus makes the value zero or negative, never 1.
  if (i < s.size() && s[i] == '-') return false;
  if (i < s.size() && s[i] == '+') ++i;
  while (i < s.size() && s[i] == '0') ++i;
  // After leading zeros there must be a single 1 ending the digits: "0001" and "1>0" pass; "10",
  // "2" and "" fail.
  return i < s.size() && s[i] == '1' && (i + 1 == s.size() || !IsDigit(s[i + 1]));
}

// ---- recursive descent ----

class Descent {
 public:
  Descent(std::string text, const RobotVariables& v) : s_(std::move(text)), v_(v) {}
  std::int64_t Run() { return Or(); }

 private:
  bool Eat(std::string_view op) {
    // `i_` only advances by matched lengths, so it never passes the end and compare never throws.
    if (s_.compare(i_, op.size(), op) != 0) return false;
    i_ += op.size();
    return true;
  }
  std::int64_t Or() {
    std::int64_t a = And();
    while (Eat("||")) {
      const std::int64_t b = And();
      a = (a != 0 || b != 0);
    }
    return a;
  }
  std::int64_t And() {
    std::int64_t a = Equality();
    while (Eat("&&")) {
      const std::int64_t b = Equality();
      a = (a != 0 && b != 0);
    }
    return a;
  }
  std::int64_t Equality() {
    std::int64_t a = Relation();
    for (;;) {
      if (Eat("==")) a = (a == Relation());
      else if (Eat("!=")) a = (a != Relation());
      else return a;
    }
  }
  std::int64_t Relation() {
    std::int64_t a = Sum();
    for (;;) {
      // "<=" is tried before "<"; otherwise "1<=2" would read "<" and stop at "=".
      if (Eat("<=")) a = (a <= Sum());
      else if (Eat(">=")) a = (a >= Sum());
      else if (Eat("<")) a = (a < Sum());
      else if (Eat(">")) a = (a > Sum());
      else return a;
    }
  }
  std::int64_t Sum() {
    std::int64_t a = Product();
    for (;;) {
      if (Eat("+")) a = Wrap(a + Product());
      else if (Eat("-")) a = Wrap(a - Product());
      else return a;
    }
  }
  std::int64_t Product() {
    std::int64_t a = Unary();
    for (;;) {
      if (Eat("*")) {
        a = Wrap(a * Unary());
      } else if (Eat("/")) {
        const std::int64_t b = Unary();
        // Division by zero gives 0; -2147483648/-1 is 2147483648 in 64 bits and wraps back to
        // -2147483648.
        a = b == 0 ? 0 : Wrap(a / b);
      } else {
        return a;
      }
    }
  }
  std::int64_t Unary() {
    // The not binds tighter than "*", so "!2*3" is (!2)*3 = 0.
    if (Eat("!")) return Unary() == 0;
    if (Eat("-")) return Wrap(-Unary());
    if (Eat("+")) return Unary();
    return Primary();
  }
  std::int64_t Primary() {
    if (Eat("(")) {
      const std::int64_t v = Or();
      // A missing ")" is passed over.
      Eat(")");
      return v;
    }
    if (i_ < s_.size() && IsDigit(s_[i_])) {
      // Accumulating in 32 unsigned bits wraps long literals: "4294967297" reads as 1.
      std::uint32_t n = 0;
      while (i_ < s_.size() && IsDigit(s_[i_])) n = n * 10u + static_cast<std::uint32_t>(s_[i_++] - '0');
      return static_cast<std::int32_t>(n);
    }
    // Longest name matching at the position wins; with no match nothing is consumed and 0 is
    // returned, and when no operator follows there the rest of the text is left unread.
    std::size_t best = 0;
    std::int64_t value = 0;
    const auto table = VariableTable();
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
      const std::string_view name = table[slot].displayName;
      if (name.size() > best && s_.compare(i_, name.size(), name) == 0) {
        best = name.size();
        value = v_[slot];
      }
    }
    i_ += best;
    return value;
  }

  std::string s_;
  std::size_t i_ = 0;
  const RobotVariables& v_;
};

// ---- text reduction ----

// Reads an optional sign and digits at `at`, wrapping; `end` gets the end.
std::int32_t ReadNumber(const std::string& t, std::size_t at, std::size_t* end) {
  bool negative = false;
  // A negative value is formed as 0u - n, so "-2147483648" reads without overflow.
  if (at < t.size() && (t[at] == '+' || t[at] == '-')) negative = t[at++] == '-';
  std::uint32_t n = 0;
  while (at < t.size() && IsDigit(t[at])) n = n * 10u + static_cast<std::uint32_t>(t[at++] - '0');
  *end = at;
  return static_cast<std::int32_t>(negative ? 0u - n : n);
}

// A sign where an operand is due (at the start, after an operator or "(")
// that meets the sign of a substituted value becomes one sign. After a
// number or ")" the first sign is a subtraction or addition, which the
// passes already read right.
bool FoldSigns(std::string& t) {
  auto isSign = [](char c) { return c == '+' || c == '-'; };
  bool any = false;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    // Example: "3*--5" becomes "3*+5", but in "0--5" the first sign follows a digit and stays a
    // subtraction, which ApplyAt reads as 0-(-5) = 5.
    const bool operandDue = i == 0 || !(IsDigit(t[i - 1]) || t[i - 1] == ')');
    if (operandDue && isSign(t[i]) && isSign(t[i + 1])) {
      t.replace(i, 2, t[i] == t[i + 1] ? "+" : "-");
      any = true;
    }
  }
  return any;
}

void ApplyAt(std::size_t p, std::string& t) {
  std::size_t q = p;
  while (q > 0 && IsDigit(t[q - 1])) --q;
  // A sign belongs to the left number only at the text's start or after a non-digit; after a digit
  // it is a binary operator.
  if (q > 0 && (t[q - 1] == '+' || t[q - 1] == '-') && (q == 1 || !IsDigit(t[q - 2]))) --q;
  std::size_t unused = 0;
  const std::int64_t left = ReadNumber(t, q, &unused);
  const char op = t[p];
  const char second = p + 1 < t.size() ? t[p + 1] : '\0';
  // A digit or sign right after the operator marks a one-character operator; otherwise the
  // operator has two characters, as in "<=", "&&" or "==".
  const std::size_t r = (IsDigit(second) || second == '+' || second == '-') ? p + 1 : p + 2;
  std::size_t end = 0;
  const std::int64_t right = ReadNumber(t, std::min(r, t.size()), &end);
  std::int64_t v = 0;
  switch (op) {
    case '+': v = left + right; break;
    case '-': v = left - right; break;
    case '*': v = left * right; break;
    case '/': v = right == 0 ? 0 : left / right; break;
    // A unary not has no left number: ReadNumber meets the "!" and gives 0, and only the right
    // operand counts.
    case '!': v = second == '=' ? left != right : right == 0; break;
    case '>': v = second == '=' ? left >= right : left > right; break;
    case '<': v = second == '=' ? left <= right : left < right; break;
    case '=': v = left == right; break;
    case '&': v = left != 0 && right != 0; break;
    case '|': v = left != 0 || right != 0; break;
  }
  // The result replaces everything from the left operand's start to the right operand's end: in
  // "2*-3+1" the span "2*-3" becomes "-6", leaving "-6+1".
  t = t.substr(0, q) + std::to_string(Wrap(v)) + t.substr(end);
}

template <class Match>
void Pass(std::string& t, Match match) {
  // Starting at 1 keeps a leading sign from being taken as an operator; restarting after each
  // application makes each level left-associative: "1-2-3" gives "-1-3", then "-4".
  for (std::size_t i = 1; i < t.size();) {
    if (match(t, i)) {
      ApplyAt(i, t);
      i = 1;
    } else {
      ++i;
    }
  }
}

void ReduceFlat(std::string& t) {
  // Nots are applied right to left, so "!!1" gives "!0", then "1"; the size check is needed
  // because each application shortens the text.
  for (std::size_t i = t.size(); i-- > 0;) {
    if (i < t.size() && t[i] == '!' && (i + 1 >= t.size() || t[i + 1] != '=')) ApplyAt(i, t);
  }
  using S = const std::string&;
  Pass(t, [](S s, std::size_t i) { return s[i] == '*' || s[i] == '/'; });
  // Requiring a digit before the sign keeps a sign that opens a number, as in "1<-2", from being
  // taken as subtraction.
  Pass(t, [](S s, std::size_t i) { return (s[i] == '+' || s[i] == '-') && IsDigit(s[i - 1]); });
  Pass(t, [](S s, std::size_t i) { return s[i] == '<' || s[i] == '>'; });
  // Only "!=" is met here; every not without "=" was applied above.
  Pass(t, [](S s, std::size_t i) { return (s[i] == '=' || s[i] == '!') && i + 1 < s.size() && s[i + 1] == '='; });
  Pass(t, [](S s, std::size_t i) { return s[i] == '&'; });
  Pass(t, [](S s, std::size_t i) { return s[i] == '|'; });
}

}  // namespace

std::int32_t DescentValue(std::string_view text, const RobotVariables& variables) {
  // Blanks go first, so " 1 2" reads as 12.
  return Wrap(Descent(WithoutBlanks(text), variables).Run());
}

std::int32_t ReductionValue(std::string_view text, const RobotVariables& variables, bool* folded) {
  std::string t = WithoutBlanks(text);
  const auto table = VariableTable();
  for (std::size_t slot : ReplacementOrder()) {
    // Negative values are written with "-", which is why signs are folded next: "3*-通用变量1" with -5
    // becomes "3*--5", then "3*+5".
    ReplaceAll(t, table[slot].displayName, std::to_string(variables[slot]));
  }
  *folded = FoldSigns(t);
  // The first ")" and the nearest "(" before it bound an innermost group, e.g. "2-(1-3)" becomes
  // "2--2", which the subtraction pass reads as 4; every identical copy of the group is spliced in
  // one go.
  for (std::size_t close = t.find(')'); close != std::string::npos; close = t.find(')')) {
    const std::size_t open = t.rfind('(', close);
    const std::string group = t.substr(open, close - open + 1);
    std::string inner = group.substr(1, group.size() - 2);
    ReduceFlat(inner);
    ReplaceAll(t, group, inner);
    *folded |= FoldSigns(t);
  }
  ReduceFlat(t);
  std::size_t unused = 0;
  // By now the text is a single number.
  return ReadNumber(t, 0, &unused);
}

int LiteralCheck(std::string_view text) {
  std::string t = WithoutBlanks(text);
  // Text of blanks only is refused, like the empty text.
  if (t.empty()) return 1;
  const auto table = VariableTable();
  // Every name becomes "变量1", so the occurrence check below treats names and the bare word alike.
  for (std::size_t slot : ReplacementOrder()) ReplaceAll(t, table[slot].displayName, "变量1");
  const std::string_view word = "变量";
  for (std::size_t at = t.find(word); at != std::string::npos; at = t.find(word, at + word.size())) {
    // The word must open the text or follow an operator or "(": "2通用变量1" and "通用变量1通用变量2" are
    // refused.
    if (at > 0 && std::string_view("!&(*+-/<=>|").find(t[at - 1]) == std::string_view::npos) return 1;
    // What follows must read as 1 under atoi: "变量001>0" and "变量+1" pass, "变量2" and "变量" fail.
    if (!AtoiGivesOne(t.substr(at + word.size()))) return 1;
  }
  // Each occurrence becomes "0", leaving its suffix: "变量1" becomes "01", "变量+1" becomes "0+1".
  ReplaceAll(t, word, "0");
  auto in = [](char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; };
  auto valueStart = [&](char c) { return IsDigit(c) || in(c, "+-("); };
  int depth = 0;
  const std::size_t n = t.size();
  auto at = [&](std::size_t i) { return i < n ? t[i] : '\0'; };
  for (std::size_t i = 0; i < n; ++i) {
    const char c = t[i];
    const char prev = i > 0 ? t[i - 1] : '\0';
    const bool afterOperand = IsDigit(prev) || prev == ')';
    const char next = at(i + 1);
    if (IsDigit(c)) continue;
    switch (c) {
      case '+':
      case '-':
        // "1+-2" and "1--2" are refused here, while "1*-2" passes, because a sign after "*" is
        // checked only for what follows it.
        if (!(IsDigit(next) || next == '(')) return 1;
        break;
      case '*':
      case '/':
        if (!afterOperand || !valueStart(next)) return 1;
        break;
      case '!':
        if (next == '=') {
          if (!afterOperand) return 1;
          ++i;
          if (!valueStart(at(i + 1))) return 1;
        } else {
          if (!valueStart(next)) return 1;
          if (i > 0 && !in(prev, "><=!&|+-*/(")) return 1;
        }
        break;
      case '<':
      case '>':
        if (!afterOperand || next == '\0') return 1;
        if (next == '=') ++i;
        if (!valueStart(at(i + 1))) return 1;
        break;
      case '&':
      case '=':
      case '|':
        // These come only doubled; ++i skips the second, so "1=2" and "1&2" are refused, and
        // "1&&!0" fails because "!" opens no value.
        if (!afterOperand || next != c) return 1;
        ++i;
        if (!valueStart(at(i + 1))) return 1;
        break;
      case '(':
        // "(" may not follow a digit or another "(": "2(3)" and "((1))" are refused, and "(!1)"
        // fails at the next check.
        if (i > 0 && !in(prev, "><=!&|+-*/")) return 1;
        if (!valueStart(next)) return 1;
        ++depth;
        break;
      case ')':
        // ")" must follow a digit, so "()" and "(1+(2))" are refused.
        if (!IsDigit(prev)) return 1;
        if (i + 1 < n && !in(next, "><=!&|+-*/)")) return 1;
        if (--depth < 0) return 1;
        break;
      default:
        return 1;
    }
  }
  // Unclosed groups are refused here; a surplus ")" is caught when the depth falls below zero.
  return depth == 0 ? 0 : 1;
}
