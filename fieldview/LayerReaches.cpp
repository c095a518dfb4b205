#include "fieldview/LayerReaches.h"

#include <algorithm>

std::vector<LayerReaches::Reach>& LayerReaches::ChangeFrom(std::size_t from) {
  if (store_.use_count() > 1 && (!owner_ || from < store_->lent)) {
    auto own = std::make_shared<Store>();
    if (owner_) {
      // The memory stays with the longer list; the others read a copy.
      own->reaches = std::move(store_->reaches);
      store_->reaches.assign(own->reaches.begin(), own->reaches.begin() + static_cast<std::ptrdiff_t>(store_->lent));
    } else {
      own->reaches.assign(store_->reaches.begin(), store_->reaches.begin() + static_cast<std::ptrdiff_t>(size_));
    }
    store_ = std::move(own);
  } else if (store_.use_count() == 1 && !owner_) {
    // The lender went: what lies past this record's part is not its own.
    store_->reaches.resize(size_);
  }
  if (store_.use_count() == 1) store_->lent = 0;
  owner_ = true;
  return store_->reaches;
}

LayerReaches LayerReaches::Lend() {
  // A borrower lends from a list of its own.
  if (!owner_) ChangeFrom(size_);
  store_->lent = std::max(store_->lent, size());
  return LayerReaches(store_, size());
}
