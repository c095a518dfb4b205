#pragma once

#include "program/Block.h"

// Links between blocks are never stored as pointers. Before a block list is
// written its links become positions in that list (-1 for none, and for a
// link to a block outside the list); after it is read they become links
// again.
void EncodeBlockLinks(BlockList& blocks);

// False, with no link changed, when a stored position lies outside the list:
// the stored data is broken and its reader treats that as a load failure.
[[nodiscard]] bool DecodeBlockLinks(BlockList& blocks);
