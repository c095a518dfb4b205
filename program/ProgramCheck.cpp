/*
 * Checks that a program's flow has the shapes that later walks rely on. The links can come from
 * block pointers or from decoded stored positions. Both entry points first turn the links into
 * FlowLinks position arrays. IsWellFormedFlow then rejects any cycle in the next links and replays
 * the generator's walk to confirm that every if, join and loop opens and closes in nesting order.
 * IsWellFormedProgramList adds the rules for the whole list: main programs first and within the
 * allowed count, and every call naming a sub-program.
 */
#include "program/ProgramCheck.h"

#include <vector>

#include "program/BlockLinks.h"

namespace {

// The flow as list positions: each block's next and else link, kNone for no
// link. A check reads these instead of looking every link up again.
constexpr std::int32_t kNone = -1;

// Both vectors have one entry per block, so entry i holds block i's link as a list position.
struct FlowLinks {
  std::vector<std::int32_t> next;
  std::vector<std::int32_t> otherwise;
};

bool OpensLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BCAT_LOOP; }
bool ClosesLoop(const CBlock& block) { return GetBlockCategory(block.m_nKind) == BLOCK_LOOP_END; }

// The empty test comes first so that front() and back() are never read on an empty list.
bool HasStartAndEnd(const BlockList& program) {
  return !program.empty() && program.front()->m_nKind == BLOCK_START && program.back()->m_nKind == BLOCK_END;
}

// A three-state walk. The chain of next links is followed from each block, and its blocks are
// marked kOnPath. Reaching a kOnPath block again means the chain loops back into itself. Reaching
// a kDone block means the rest of the chain was already cleared, so the whole check stays linear.
// For example, next = {1, 2, 1}: from 0 the walk marks 0, 1 and 2, then comes back to 1, which is
// still kOnPath, so the result is true.
bool HasNextCycle(const std::vector<std::int32_t>& next) {
  enum State : std::uint8_t { kUnseen, kOnPath, kDone };
  std::vector<State> state(next.size(), kUnseen);
  std::vector<std::int32_t> path;
  for (std::size_t first = 0; first < next.size(); ++first) {
    path.clear();
    for (std::int32_t at = static_cast<std::int32_t>(first); at != kNone; at = next[static_cast<std::size_t>(at)]) {
      State& seen = state[static_cast<std::size_t>(at)];
      if (seen == kDone) break;
      if (seen == kOnPath) return true;
      seen = kOnPath;
      path.push_back(at);
    }
    // Marking the finished chain kDone lets later starting points stop as soon as they join it.
    for (const std::int32_t passed : path) state[static_cast<std::size_t>(passed)] = kDone;
  }
  return false;
}

// The generator's walk: ifs, joins waiting for the end of their else-branch,
// and loops stand on one stack of open structures.
bool FlowIsBalanced(const BlockList& program, const FlowLinks& links) {
  std::vector<std::uint8_t> visits(program.size());
  std::vector<std::int32_t> open;
  const auto kindAt = [&program](std::int32_t at) { return program[static_cast<std::size_t>(at)]->m_nKind; };
  std::int32_t at = 0;
  while (links.next[static_cast<std::size_t>(at)] != kNone) {
    const CBlock& block = *program[static_cast<std::size_t>(at)];
    // A join may be reached twice, once at the end of each branch of its if. Any other block may
    // be reached only once.
    const int seen = ++visits[static_cast<std::size_t>(at)];
    if (block.m_nKind == BLOCK_JOIN) {
      if (seen > 2 || open.empty()) return false;
      // The if on top of the stack is swapped for this join. The second arrival, from the
      // else-branch, must then find the join itself on top. For example, with an if at 2 and its
      // join at 5: the first arrival turns the top 2 into 5 and jumps to 2's else link; the second
      // arrival finds 5 on top, pops it and carries on from the join's next link.
      if (kindAt(open.back()) == BLOCK_IF) {  // end of the then-branch: on to the else-branch
        const std::int32_t ifAt = open.back();
        open.back() = at;
        at = links.otherwise[static_cast<std::size_t>(ifAt)];
        continue;
      }
      if (open.back() != at) return false;
      open.pop_back();
    } else {
      if (seen > 1) return false;
      if (block.m_nKind == BLOCK_IF) {
        // An if must have an else link, because the walk continues there once the then-branch is
        // finished.
        if (links.otherwise[static_cast<std::size_t>(at)] == kNone) return false;
        open.push_back(at);
      } else if (OpensLoop(block)) {
        open.push_back(at);
      } else if (ClosesLoop(block)) {
        // A loop end must close the innermost open structure, and that structure must be a loop,
        // not an if or a join.
        if (open.empty() || !OpensLoop(*program[static_cast<std::size_t>(open.back())])) return false;
        open.pop_back();
      }
    }
    at = links.next[static_cast<std::size_t>(at)];
  }
  // The walk stops at the first block that has no next link. It passes only if nothing is left
  // open and that block is the last in the list, which HasStartAndEnd has confirmed is the end
  // block.
  return open.empty() && static_cast<std::size_t>(at) + 1 == program.size();
}

bool IsWellFormedFlow(const BlockList& program, const FlowLinks& links) {
  return !HasNextCycle(links.next) && FlowIsBalanced(program, links);
}

}  // namespace

bool IsWellFormedProgram(const BlockList& program) {
  if (!HasStartAndEnd(program)) return false;
  const BlockPositions positions(program);
  FlowLinks links{std::vector<std::int32_t>(program.size()), std::vector<std::int32_t>(program.size())};
  for (std::size_t i = 0; i < program.size(); ++i) {
    const CBlock& block = *program[i];
    // A null link and a link to a block outside the list both come out as kNone here, so the check
    // below tells them apart by the pointer.
    links.next[i] = positions.Of(block.m_pNext);
    links.otherwise[i] = positions.Of(block.m_pElse);
    // A link that leaves the list leads to blocks no check can vouch for.
    if ((block.m_pNext != nullptr && links.next[i] == kNone) || (block.m_pElse != nullptr && links.otherwise[i] == kNone)) {
      return false;
    }
  }
  return IsWellFormedFlow(program, links);
}

// The stored indices are taken as they are, with no lookup through the block pointers.
bool IsWellFormedDecodedProgram(const BlockList& program) {
  if (!HasStartAndEnd(program)) return false;
  FlowLinks links{std::vector<std::int32_t>(program.size()), std::vector<std::int32_t>(program.size())};
  for (std::size_t i = 0; i < program.size(); ++i) {
    links.next[i] = program[i]->m_nNextIndex;
    links.otherwise[i] = program[i]->m_nElseIndex;
  }
  return IsWellFormedFlow(program, links);
}

bool IsWellFormedProgramList(const ProgramList& programs) {
  if (programs.empty()) return false;
  for (const auto& program : programs) {
    if (!IsWellFormedProgram(*program)) return false;
  }
  // Every program already passed IsWellFormedProgram and so is not empty, which keeps the front()
  // reads inside IsMainProgram valid.
  const int mainCount = CountLeadingMainPrograms(programs);
  if (mainCount == 0 || mainCount > kMaxMainPrograms) return false;
  const auto count = static_cast<std::int64_t>(programs.size());
  // A main program that follows a sub-program is never counted by CountLeadingMainPrograms, so it
  // is caught here.
  for (std::int64_t i = mainCount; i < count; ++i) {
    if (IsMainProgram(*programs[static_cast<std::size_t>(i)])) return false;
  }
  for (const auto& program : programs) {
    for (const auto& block : *program) {
      // Calls must land in [mainCount, count). For example, with 2 main programs among 4, only the
      // parameters 2 and 3 pass.
      if (IsCallBlock(*block) && (block->m_nParam < mainCount || block->m_nParam >= count)) return false;
    }
  }
  return true;
}
