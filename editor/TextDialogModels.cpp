/*
 * Helpers behind the block-text dialogs: line-end normalisation, the condition operator check, the
 * assignment target list, and moving an assignment between a block and the dialog's values.
 */
#include "editor/TextDialogModels.h"

#include <algorithm>

#include "program/Variables.h"

namespace {

// The number of assignment targets; FromBlock clamps indices into 0..13.
constexpr int kAssignmentTargets = 14;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  std::size_t at = 0;
  // Searching resumes after each match, so replaced text is never scanned again.
  for (std::size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size()) {
    result.append(text, at, found - at);
    result.append(to);
  }
  result.append(text, at);
  text = std::move(result);
}

}  // namespace

// Each pass reads the previous pass's output. "a\r\nb" becomes "a\nb" and then "a\r\nb"; "a\rb"
// becomes "a\nb" and then "a\r\nb".
std::string NormaliseLineEnds(std::string text) {
  ReplaceAll(text, "\r\n", "\n");
  ReplaceAll(text, "\r", "\n");
  ReplaceAll(text, "\n\r", "\n");
  ReplaceAll(text, "\n", "\r\n");
  return text;
}

bool HasLogicalOperator(std::string_view expression) {
  // Plain substring search, so "<=" passes through "<" and "!=" through "!".
  constexpr std::string_view kOperators[] = {"<", ">", "==", "||", "&&", "!"};
  return std::ranges::any_of(kOperators,
                             [expression](std::string_view op) { return expression.find(op) != std::string_view::npos; });
}

std::vector<std::string> AssignmentTargetNames() {
  std::vector<std::string> names;
  // Target i is named after general variable row i, for i from 0 to 13.
  for (int i = 0; i < kAssignmentTargets; ++i) names.emplace_back(VariableAt(GeneralVariableRow(i)).displayName);
  return names;
}

AssignmentModel AssignmentModel::FromBlock(const CBlock& block) {
  // An out-of-range index is clamped: m_nParam 20 becomes 13 and -1 becomes 0.
  return {std::clamp(block.m_nParam, 0, kAssignmentTargets - 1), block.m_strName};
}

void AssignmentModel::WriteTo(CBlock& block) const {
  block.m_nParam = target;
  block.m_strName = expression;
}
