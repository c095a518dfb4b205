// Checks and evaluates arbitrary text as an expression: whatever the checker
// accepts must evaluate without undefined behaviour, and the one-shot and
// the compiled evaluation must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "simulation/Expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Variable values that reach the edges of the 32-bit range.
  RobotVariables vars{};
  for (std::size_t i = 0; i < vars.size(); ++i) {
    constexpr std::int32_t kEdges[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max(), -5};
    vars[i] = kEdges[(i + size) % std::size(kEdges)];
  }
  const CompiledExpression compiled(text);
  if (compiled.accepted() != (CheckStatement(text) == 0)) std::abort();
  if (compiled.Evaluate(vars) != EvaluateExpression(text, vars)) std::abort();
  if (!compiled.accepted() && compiled.Evaluate(vars) != 0) std::abort();
  return 0;
}
