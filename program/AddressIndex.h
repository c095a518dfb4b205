#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A number for each of many objects, found by the object's address: a flat
// open-addressed table, so that the large block lists of files and checks
// cost no allocation per entry. The null address is never held.
class AddressIndex {
 public:
  explicit AddressIndex(std::size_t expected = 0);

  // The address's number, and whether the address was new; a new address
  // holds `value`, a known one keeps its number. Null is not held:
  // nothing, with false.
  std::pair<std::uint32_t*, bool> Insert(const void* address, std::uint32_t value);
  std::optional<std::uint32_t> Find(const void* address) const;
  std::size_t Size() const { return size_; }

 private:
  std::size_t SlotOf(const void* address) const;
  void Grow();

  std::vector<std::pair<const void*, std::uint32_t>> slots_;  // a null address marks a free slot
  std::size_t size_ = 0;
};
