#include "program/ProgramCheck.h"

#include <unordered_map>
#include <vector>

namespace {

bool OpensLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BCAT_LOOP; }
bool ClosesLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BLOCK_LOOP_END; }

bool HasNextCycle(const BlockList& program) {
  enum class State { Unseen, OnPath, Done };
  std::unordered_map<const CBlock*, State> state;
  for (const auto& first : program) {
    std::vector<const CBlock*> path;
    for (const CBlock* block = first.get(); block != nullptr; block = block->m_pNext) {
      State& seen = state[block];
      if (seen == State::Done) break;
      if (seen == State::OnPath) return true;
      seen = State::OnPath;
      path.push_back(block);
    }
    for (const CBlock* passed : path) state[passed] = State::Done;
  }
  return false;
}

// The generator's walk: ifs, joins waiting for the end of their else-branch,
// and loops stand on one stack of open structures.
bool FlowIsBalanced(const BlockList& program) {
  std::unordered_map<const CBlock*, int> visits;
  std::vector<const CBlock*> open;
  const CBlock* block = program.front().get();
  while (block->m_pNext != nullptr) {
    const int seen = ++visits[block];
    if (block->m_nKind == BLOCK_JOIN) {
      if (seen > 2 || open.empty()) return false;
      if (open.back()->m_nKind == BLOCK_IF) {  // end of the then-branch: on to the else-branch
        const CBlock* ifBlock = open.back();
        open.back() = block;
        block = ifBlock->m_pElse;
        continue;
      }
      if (open.back() != block) return false;
      open.pop_back();
    } else {
      if (seen > 1) return false;
      if (block->m_nKind == BLOCK_IF) {
        if (block->m_pElse == nullptr) return false;
        open.push_back(block);
      } else if (OpensLoop(*block)) {
        open.push_back(block);
      } else if (ClosesLoop(*block)) {
        if (open.empty() || !OpensLoop(*open.back())) return false;
        open.pop_back();
      }
    }
    block = block->m_pNext;
  }
  return open.empty() && block == program.back().get();
}

}  // namespace

bool IsWellFormedProgram(const BlockList& program) {
  if (program.empty()) return false;
  if (program.front()->m_nKind != BLOCK_START || program.back()->m_nKind != BLOCK_END) return false;
  return !HasNextCycle(program) && FlowIsBalanced(program);
}

bool IsWellFormedProgramList(const ProgramList& programs) {
  if (programs.empty()) return false;
  for (const auto& program : programs) {
    if (!IsWellFormedProgram(*program)) return false;
  }
  const int mainCount = CountLeadingMainPrograms(programs);
  if (mainCount == 0 || mainCount > kMaxMainPrograms) return false;
  const auto count = static_cast<std::int64_t>(programs.size());
  for (std::int64_t i = mainCount; i < count; ++i) {
    if (IsMainProgram(*programs[static_cast<std::size_t>(i)])) return false;
  }
  for (const auto& program : programs) {
    for (const auto& block : *program) {
      if (IsCallBlock(*block) && (block->m_nParam < mainCount || block->m_nParam >= count)) return false;
    }
  }
  return true;
}
