#include "build/PortCheck.h"

#include <vector>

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

// One check: the table and the programs walked so far. A program is walked
// once: walking it again can add no conflict, and a program that calls
// itself (directly or through others) would otherwise never end.
class PortWalk {
 public:
  PortWalk(const ProgramList& programs, PortUseTable& table)
      : programs_(programs), table_(table), walked_(programs.size(), false) {}

  bool Program(const BlockList& program) {
    MarkWalked(program);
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
        case BLOCK_CALL:
          if (Call(block->m_nParam)) return true;
          break;
        default:
          if (Use(*block)) return true;
          break;
      }
      block = next;
    }
    return false;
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
  PortUseTable table;
  return CollectPortUse(programs, mainProgram, table);
}
