/*
 * Compiles the expression text of assignment, if, while and do-end blocks once, keyed by the
 * block's address. Evaluate uses the stored compilation and, for a block not in the map, compiles
 * and evaluates the text again.
 */
#include "simulation/ExpressionCache.h"

bool HasExpressionText(std::int32_t kind) {
  return kind == BLOCK_ASSIGN || kind == BLOCK_IF || kind == BLOCK_WHILE || kind == BLOCK_DO_END;
}

void ExpressionCache::Build(const ProgramList& programs) {
  compiled_.clear();
  for (const auto& program : programs) {
    for (const auto& block : *program) {
      // try_emplace leaves the first entry in place for a block address met twice.
      if (HasExpressionText(block->m_nKind)) compiled_.try_emplace(block.get(), block->m_strName);
    }
  }
}

std::int32_t ExpressionCache::Evaluate(const CBlock& block, const RobotVariables& variables) const {
  const auto found = compiled_.find(&block);
  if (found != compiled_.end()) return found->second.Evaluate(variables);
  return EvaluateExpression(block.m_strName, variables);
}

bool FindUnrecognisedStatement(const ProgramList& programs) {
  for (const auto& program : programs) {
    for (const auto& block : *program) {
      if (HasExpressionText(block->m_nKind) && CheckStatement(block->m_strName) != 0) return true;
    }
  }
  return false;
}
