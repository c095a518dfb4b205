#include "toolchain/PortCheck.h"

#include <algorithm>
#include <vector>

#include "program/Release.h"

namespace {

// Which pins a use claims.
enum class Pins {
  PinOrMainPin,  // p alone; a main pin (p a multiple of 4) with its three sub-pins
  Group,         // the four pins 4p .. 4p+3
  Serial,        // the serial link's pins 28 .. 31
};

struct PortUseRule {
  std::vector<std::int32_t> kinds;
  Pins pins;
  std::int32_t mask;
  bool keepsParameter;  // uses of one kind must agree on their parameter
  std::int32_t partner;
  std::int32_t recordedKind = -1;  // -1: the block's own kind
};

constexpr std::int32_t kSerialInit = BLOCK_UART_INIT;
constexpr int kSerialFirstSlot = 28;

const std::vector<PortUseRule>& PortUseRules() {
  static const std::vector<PortUseRule> rules = {
      {{0, 1, 2, 3, 31, 38, 41, 42, 43, 44, 45, 46, 48, 49, 53, 61, 71}, Pins::PinOrMainPin, 1, true, -1},
      {{11, 12, 39, 40}, Pins::PinOrMainPin, 1, false, -1},
      {{9, 54, 57, 60}, Pins::Group, 1, false, -1},
      {{33, 34, 36, 47, 50, 51, 52, 56, 62, 68, 70}, Pins::Group, 1, true, -1},
      {{BLOCK_AUDIO}, Pins::Serial, 8, false, kSerialInit},
      {{BLOCK_UART_INIT}, Pins::Serial, 0xFFFF, false, -1},
      // A serial write shares the link exactly as a read does.
      {{BLOCK_UART_READ, BLOCK_UART_WRITE}, Pins::Serial, 1, false, kSerialInit, BLOCK_UART_READ},
      {{BLOCK_COLOR_UART}, Pins::Serial, 2, false, kSerialInit},
      {{BLOCK_REMOTE}, Pins::Serial, 4, false, kSerialInit},
  };
  return rules;
}

const PortUseRule* RuleForKind(std::int32_t kind) {
  for (const PortUseRule& rule : PortUseRules()) {
    for (const std::int32_t k : rule.kinds) {
      if (k == kind) return &rule;
    }
  }
  return nullptr;
}

struct SlotRange {
  int first;
  int count;
};

SlotRange SlotsOf(Pins pins, std::int32_t port) {
  switch (pins) {
    case Pins::PinOrMainPin: return {port, port % 4 == 0 ? 4 : 1};
    case Pins::Group: return {4 * port, 4};
    case Pins::Serial: return {kSerialFirstSlot, 4};
  }
  return {0, 0};
}

// Visits the blocks of a program in the order of its flow: the then-branch
// of an if before its else-branch, if, join and end blocks not at all.
// Stops at the first visit that answers true, and answers true then.
template <typename Visit>
bool WalkFlow(const BlockList& program, Visit&& visit) {
  if (program.empty()) return false;
  std::vector<const CBlock*> ifStack;
  for (const CBlock* block = program.front().get(); block != nullptr && block->m_pNext != nullptr;) {
    const CBlock* next = block->m_pNext;
    switch (block->m_nKind) {
      case BLOCK_IF:
        ifStack.push_back(block);
        break;
      case BLOCK_JOIN:
        // First arrival (from the then-branch): the else-branch next,
        // back to this join.
        if (!ifStack.empty() && ifStack.back() != block) {
          const CBlock* ifBlock = ifStack.back();
          ifStack.back() = block;
          if (ifBlock->m_pElse != nullptr) next = ifBlock->m_pElse;
          else ifStack.pop_back();
        } else if (!ifStack.empty()) {
          ifStack.pop_back();
        }
        break;
      default:
        if (visit(*block)) return true;
        break;
    }
    block = next;
  }
  return false;
}

// One check: the table and the programs walked so far. A program is walked
// once: walking it again can add no conflict, and a program that calls
// itself (directly or through others) would otherwise never end.
class PortWalk {
 public:
  PortWalk(const ProgramList& programs, PortUseTable& table)
      : programs_(programs), table_(table), walked_(programs.size(), false) {}

  bool Program(const BlockList& program) {
    MarkWalked(program);
    return WalkFlow(program, [this](const CBlock& block) {
      return block.m_nKind == BLOCK_CALL ? Call(block.m_nParam) : Use(block);
    });
  }

 private:
  void MarkWalked(const BlockList& program) {
    for (std::size_t i = 0; i < programs_.size(); ++i) {
      if (programs_[i].get() == &program) walked_[i] = true;
    }
  }

  bool Call(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= programs_.size()) return false;
    const auto i = static_cast<std::size_t>(index);
    if (walked_[i] || programs_[i] == nullptr) return false;
    return Program(*programs_[i]);
  }

  // True when the block's pins are taken by a use they cannot share with.
  bool Use(const CBlock& block) {
    const PortUseRule* rule = RuleForKind(block.m_nKind);
    if (rule == nullptr) return false;
    const PortUseRecord record{rule->recordedKind >= 0 ? rule->recordedKind : block.m_nKind, rule->mask, &block,
                               rule->keepsParameter ? block.m_nParam : 0, rule->partner};
    const SlotRange slots = SlotsOf(rule->pins, block.m_nPort);
    for (int i = 0; i < slots.count; ++i) {
      if (!StorePortUse(table_, slots.first + i, record)) return true;
    }
    return false;
  }

  const ProgramList& programs_;
  PortUseTable& table_;
  std::vector<bool> walked_;
};

// The earlier release's check knows no pins: blocks of one group on the
// same port conflict when their kinds differ, and some kinds also when
// their parameters do.
const std::vector<std::vector<std::int32_t>>& EarlierPortGroups() {
  static const std::vector<std::vector<std::int32_t>> groups = {
      {0, 3},
      {1, 2, 31, 34, 35, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 56, 70},
      {9, 33, 36, 54, 55, 57, 60},
      {10, 11, 12, 39, 40},
      {32, 37},
  };
  return groups;
}

int EarlierPortGroupOf(std::int32_t kind) {
  const auto& groups = EarlierPortGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (std::find(groups[g].begin(), groups[g].end(), kind) != groups[g].end()) return static_cast<int>(g);
  }
  return -1;
}

bool KeepsParameterOnItsPort(std::int32_t kind) {
  return kind == BLOCK_IR_OBSTACLE || kind == BLOCK_TOUCH || kind == BLOCK_PROXIMITY || kind == BLOCK_ULTRASONIC;
}

bool EarlierUsesConflict(const CBlock& a, const CBlock& b) {
  if (a.m_nPort != b.m_nPort || EarlierPortGroupOf(a.m_nKind) != EarlierPortGroupOf(b.m_nKind)) return false;
  if (a.m_nKind != b.m_nKind) return true;
  return KeepsParameterOnItsPort(a.m_nKind) && a.m_nParam != b.m_nParam;
}

}  // namespace

bool StorePortUse(PortUseTable& table, int slot, const PortUseRecord& record) {
  // Pins past the table (only some port lists have them) are not checked.
  if (slot < 0 || slot >= kPortUseSlots) return true;
  PortUseRecord& stored = table[static_cast<std::size_t>(slot)];
  if (stored.kind == -1) {
    stored = record;
    return true;
  }
  if (stored.kind == record.kind) return stored.parameter == record.parameter;
  if (stored.kind == record.partner) {
    stored = record;
    return true;
  }
  return stored.partner == record.kind;
}

bool CollectPortUse(const ProgramList& programs, const BlockList& program, PortUseTable& table) {
  return PortWalk(programs, table).Program(program);
}

bool HasPortConflict(const ProgramList& programs, const BlockList& mainProgram) {
  if (ActiveRelease().release == Release::Earlier) return HasPortConflictInAnyProgram(programs);
  PortUseTable table;
  return CollectPortUse(programs, mainProgram, table);
}

bool HasPortConflictInAnyProgram(const ProgramList& programs) {
  std::vector<const CBlock*> uses;
  for (const auto& program : programs) {
    if (program == nullptr) continue;
    WalkFlow(*program, [&uses](const CBlock& block) {
      if (EarlierPortGroupOf(block.m_nKind) >= 0) uses.push_back(&block);
      return false;
    });
  }
  for (std::size_t i = 0; i < uses.size(); ++i) {
    for (std::size_t j = i + 1; j < uses.size(); ++j) {
      if (EarlierUsesConflict(*uses[i], *uses[j])) return true;
    }
  }
  return false;
}
