#include "program/ProgramCheck.h"

#include <unordered_map>
#include <vector>

#include "program/BlockLinks.h"

namespace {

// A value per block met on a walk, zero at first: by position for the
// program's own blocks, in a map for a block that a link leads to outside.
template <class T>
class PerBlock {
 public:
  explicit PerBlock(const BlockPositions& positions, std::size_t count) : positions_(positions), own_(count) {}
  T& operator[](const CBlock* block) {
    const std::int32_t at = positions_.Of(block);
    return at >= 0 ? own_[static_cast<std::size_t>(at)] : outside_[block];
  }

 private:
  const BlockPositions& positions_;
  std::vector<T> own_;
  std::unordered_map<const CBlock*, T> outside_;
};

bool OpensLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BCAT_LOOP; }
bool ClosesLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BLOCK_LOOP_END; }

bool HasNextCycle(const BlockList& program, const BlockPositions& positions) {
  enum class State { Unseen, OnPath, Done };
  PerBlock<State> state(positions, program.size());
  std::vector<State*> path;
  for (const auto& first : program) {
    path.clear();
    for (const CBlock* block = first.get(); block != nullptr; block = block->m_pNext) {
      State& seen = state[block];
      if (seen == State::Done) break;
      if (seen == State::OnPath) return true;
      seen = State::OnPath;
      path.push_back(&seen);
    }
    for (State* passed : path) *passed = State::Done;
  }
  return false;
}

// The generator's walk: ifs, joins waiting for the end of their else-branch,
// and loops stand on one stack of open structures.
bool FlowIsBalanced(const BlockList& program, const BlockPositions& positions) {
  PerBlock<int> visits(positions, program.size());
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
  const BlockPositions positions(program);
  return !HasNextCycle(program, positions) && FlowIsBalanced(program, positions);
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
