/*
 * Two expression commands. check-expr prints the statement check's result for one text. eval-expr
 * fills a zeroed variable table from SLOT=VALUE arguments and prints the expression's value; any
 * malformed assignment exits 2 before evaluation.
 */
#include "tools/corvan-tool/ExpressionCommands.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>

#include "simulation/Expression.h"
#include "simulation/RobotVariables.h"
#include "tools/corvan-tool/ParseNumber.h"

namespace {

// "SLOT=VALUE" with SLOT a variable-table row and VALUE a signed 32-bit integer.
bool SetVariable(std::string_view assignment, RobotVariables& variables) {
  // The text is split at the first '=': "3=-7" sets slot 3 to -7, while "3=", "=5" and a value
  // outside 32 bits fail to parse, and "x" fails for lack of '='.
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) return false;
  const auto slot = ParseNumber<int>(assignment.substr(0, eq));
  const auto value = ParseNumber<std::int32_t>(assignment.substr(eq + 1));
  if (!slot || !value || *slot < 0 || *slot >= kVariableCount) return false;
  variables[static_cast<std::size_t>(*slot)] = *value;
  return true;
}

}  // namespace

int RunCheckExpr(CommandArgs args) {
  if (args.size() != 1) {
    std::cerr << "usage: corvan-tool check-expr TEXT\n";
    return 2;
  }
  std::cout << CheckStatement(args[0]) << '\n';
  return 0;
}

int RunEvalExpr(CommandArgs args) {
  if (args.empty()) {
    std::cerr << "usage: corvan-tool eval-expr TEXT [SLOT=VALUE ...]\n";
    return 2;
  }
  // Value-initialized, so every slot is 0; when the same slot is assigned twice, the later
  // assignment wins.
  RobotVariables variables{};
  for (std::string_view assignment : args.subspan(1)) {
    if (!SetVariable(assignment, variables)) {
      std::cerr << "corvan-tool: not SLOT=VALUE with SLOT 0.." << kVariableCount - 1 << ": " << assignment << '\n';
      return 2;
    }
  }
  std::cout << EvaluateExpression(args[0], variables) << '\n';
  return 0;
}
