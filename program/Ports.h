#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The process-wide controller model: 0 "VX-5PORT", 1 "VX-8PORT",
// 2 "VX-8PORT-M64". 2 at start, never stored.
extern int g_deviceType;

enum class PortTable { Digital, Output, Analog, Extended };

int PortSlotsPerModel(PortTable table);  // 40, 9, 9, 50

// The port's name under a controller model, blanks as the tables hold
// them; empty for an unnamed slot or an index outside the model's slots.
std::string_view PortName(PortTable table, int model, int port);

// "M1 " .. "M4 "; empty outside 0..3.
std::string_view MotorPortName(int index);

// Which table a kind's port index addresses; none for the generic motor
// (its port is a number) and the kinds without a port.
std::optional<PortTable> PortTableForKind(std::int32_t kind);
