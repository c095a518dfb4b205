#pragma once

#include <string>

#include "program/Block.h"
#include "program/Ports.h"

// The one-line text a chart shows in a block's information box and the
// printed grid prints beside it: the block's parameters as people read
// them, in the active release's wording, with the port names of the given
// controller model. A pure function of the block and the tables; an index
// outside a table (variable, port, colour, back-light level) reads as an
// empty name.
std::string BlockDescription(const CBlock& block, int model = g_deviceType);
