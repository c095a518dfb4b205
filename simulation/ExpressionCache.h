#pragma once

#include <cstdint>
#include <unordered_map>

#include "program/Block.h"
#include "program/ProgramList.h"
#include "simulation/Expression.h"
#include "simulation/RobotVariables.h"

// The expression of every assignment, condition and loop block, compiled
// once when a run starts and kept for the run.
class ExpressionCache {
 public:
  void Build(const ProgramList& programs);
  void Clear() { compiled_.clear(); }

  // The value of the block's text for the robot's variables.
  std::int32_t Evaluate(const CBlock& block, const RobotVariables& variables) const;

 private:
  std::unordered_map<const CBlock*, CompiledExpression> compiled_;
};

// The kinds whose text is an expression: assignment, if, while, do-end.
bool HasExpressionText(std::int32_t kind);

// The start check: true when some block of some program (called or not)
// holds an expression the checker refuses.
bool FindUnrecognisedStatement(const ProgramList& programs);
