#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "field/Painter.h"

// How far each piece of a layer record reached (nullopt: everywhere).
//
// A record set aside after many pieces were appended has the present
// record's reaches as they were: rather than a copy, it is lent them. The
// present record goes on writing past the part lent (the new pieces'
// reaches); whichever of the two first changes a part that the other reads
// takes a copy then (the present one keeps its memory and leaves a copy of
// the part lent to the other). So a select-all on a large field writes no
// second list of reaches, and the copy is made only if it is needed.
class LayerReaches {
 public:
  using Reach = std::optional<DeviceRect>;

  LayerReaches() : store_(std::make_shared<Store>()) {}

  std::size_t size() const { return owner_ ? store_->reaches.size() : size_; }
  const Reach& operator[](std::size_t i) const { return store_->reaches[i]; }

  // The list, to change from `from` on (write, insert, erase, resize).
  std::vector<Reach>& ChangeFrom(std::size_t from);
  // The reaches as they are now, for a record set aside.
  LayerReaches Lend();

 private:
  struct Store {
    std::vector<Reach> reaches;
    // How many reaches from the start other records read.
    std::size_t lent = 0;
  };

  LayerReaches(std::shared_ptr<Store> store, std::size_t size) : store_(std::move(store)), owner_(false), size_(size) {}

  std::shared_ptr<Store> store_;
  // Another record's reaches, of which this one reads the first size_.
  bool owner_ = true;
  std::size_t size_ = 0;
};
