#include "program/AddressIndex.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kMinimumSlots = 16;

// At most half the slots are taken, so a search soon meets a free one.
std::size_t SlotsFor(std::size_t entries) { return std::bit_ceil(std::max(kMinimumSlots, entries * 2)); }

}  // namespace

AddressIndex::AddressIndex(std::size_t expected) : slots_(SlotsFor(expected)) {}

std::size_t AddressIndex::SlotOf(const void* address) const {
  // Heap addresses differ mostly in their middle bits: mix them all into
  // the top bits, which pick the slot.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
  const std::uint64_t mixed = bits * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots_.size())));
}

std::pair<std::uint32_t*, bool> AddressIndex::Insert(const void* address, std::uint32_t value) {
  if (address == nullptr) return {nullptr, false};
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = SlotOf(address);; slot = (slot + 1) & mask) {
    auto& [held, number] = slots_[slot];
    if (held == address) return {&number, false};
    if (held == nullptr) {
      held = address;
      number = value;
      ++size_;
      return {&number, true};
    }
  }
}

std::optional<std::uint32_t> AddressIndex::Find(const void* address) const {
  if (address == nullptr) return std::nullopt;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = SlotOf(address);; slot = (slot + 1) & mask) {
    const auto& [held, number] = slots_[slot];
    if (held == address) return number;
    if (held == nullptr) return std::nullopt;
  }
}

void AddressIndex::Grow() {
  std::vector<std::pair<const void*, std::uint32_t>> old(slots_.size() * 2);
  old.swap(slots_);
  size_ = 0;
  for (const auto& [address, number] : old) {
    if (address != nullptr) Insert(address, number);
  }
}
