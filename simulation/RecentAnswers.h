#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

// Answers a run worked out about the field's walls, kept for when it asks
// again: a robot that pushes against a wall or stands still asks the same
// questions step after step, and the exact tests behind them are the
// dearest part of a step.
//
// A question is up to four numbers told apart by their bits, so an answer is
// only ever given again for the very question it was worked out for. It
// holds for the field as the index saw it when the answer was kept (the
// index's version): once an object moves, every kept answer is stale. Each
// question has one slot of a few hundred; a question that lands in an
// occupied slot takes it over, and the one it pushed out is worked out
// again when it is next asked.
class RecentAnswers {
 public:
  struct Question {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  };

  // The answer kept for the question on this version of the field.
  std::optional<float> Find(const Question& question, std::uint64_t version) const {
    const Key key = KeyOf(question);
    const Slot& slot = slots_[SlotOf(key)];
    if (slot.version != version || slot.key != key) return std::nullopt;
    return slot.answer;
  }
  void Keep(const Question& question, std::uint64_t version, float answer) {
    const Key key = KeyOf(question);
    slots_[SlotOf(key)] = Slot{key, answer, version};
  }

 private:
  struct Key {
    std::uint32_t a = 0, b = 0, c = 0, d = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Slot {
    Key key;
    float answer = 0.0f;
    std::uint64_t version = 0;  // no field's version: empty
  };
  static constexpr std::size_t kSlots = 256;

  static Key KeyOf(const Question& q) {
    return {std::bit_cast<std::uint32_t>(q.a), std::bit_cast<std::uint32_t>(q.b), std::bit_cast<std::uint32_t>(q.c),
            std::bit_cast<std::uint32_t>(q.d)};
  }
  static std::size_t SlotOf(const Key& key) {
    const std::uint64_t mixed = (key.a * 0x9E3779B97F4A7C15ull) ^ (key.b * 0xC2B2AE3D27D4EB4Full) ^
                                (key.c * 0x165667B19E3779F9ull) ^ (key.d * 0x27D4EB2F165667C5ull);
    return static_cast<std::size_t>(mixed >> 56) % kSlots;
  }

  std::array<Slot, kSlots> slots_{};
};
