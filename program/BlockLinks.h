#pragma once

#include <cstdint>

#include "program/AddressIndex.h"
#include "program/Block.h"

// Where each block of a list stands, found by the block's address.
class BlockPositions {
 public:
  explicit BlockPositions(const BlockList& blocks);
  // The block's position in the list (its first, should it stand there
  // twice); -1 for null and for a block that is not in the list.
  std::int32_t Of(const CBlock* block) const;

 private:
  AddressIndex index_;
};

// Links between blocks are never stored as pointers. Before a block list is
// written its links become positions in that list (-1 for none, and for a
// link to a block outside the list); after it is read they become links
// again.
void EncodeBlockLinks(BlockList& blocks);

// False, with no link changed, when a stored position lies outside the list:
// the stored data is broken and its reader treats that as a load failure.
[[nodiscard]] bool DecodeBlockLinks(BlockList& blocks);
