#pragma once

#include <string>
#include <vector>

#include "program/Ports.h"

// The fixed lists the block dialogs offer.

// The general variables a use-variable combo offers, in order; combo index
// i stands for general variable i. "通用变量1" to "通用变量10" (the earlier
// release offers only the first).
std::vector<std::string> GeneralVariableList();

// The display names of every variable, in slot order.
std::vector<std::string> VariableDisplayNames();

// The names of a port table under a controller model, up to the first
// unnamed slot, blanks as the table holds them.
std::vector<std::string> PortNameList(PortTable table, int model);

// "P1" to "P8": the main ports of the port combos.
std::vector<std::string> MainPortList();
// " ", "B", "C", "D": the secondary letters.
std::vector<std::string> SecondaryPortList();

// A stored index shown in a list of `count` entries: the index when it
// names an entry, else -1 (the list then shows no choice).
int ListChoice(int index, int count);
// The value to store from a list that shows `choice`: the choice, or the
// value held before when the list shows none.
int StoredChoice(int choice, int previous);
