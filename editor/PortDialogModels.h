#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/Block.h"
#include "program/Ports.h"

// The sensor and output dialogs: a variable or an output state, and a port
// chosen as main port plus secondary letter (SplitPortChoice.h).

// The variables a sensor kind reads into: the group's first slot in the
// variable table and how many follow.
struct SensorVariableGroup {
  int firstSlot;
  int count;
};
std::optional<SensorVariableGroup> SensorVariablesOf(std::int32_t kind);

// The display names a sensor dialog offers for the kind, in group order.
std::vector<std::string> SensorVariableNames(std::int32_t kind);

// Kinds whose port is always the eighth entry (serial read and write,
// colour sensor over the serial line, remote).
bool HasFixedSerialPort(std::int32_t kind);

struct SensorModel {
  std::int32_t kind = 0;
  int varIndex = 0;   // position within the kind's variable group
  int portIndex = 0;

  // The variable is brought into its group; a fixed serial port reads 7.
  static SensorModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
};

// The ports a sensor kind's full list offers under a controller model.
std::vector<std::string> SensorPortNames(std::int32_t kind, int model);

// Light, fan, buzzer, relay and generic output: the stored value is the
// on/off state plus twice the active level (0 high, 1 low).
struct OutputModel {
  std::int32_t kind = 0;
  int paramValue = 0;
  int portIndex = 0;

  static OutputModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;

  int OnOff() const { return paramValue & 1; }
  int Level() const { return paramValue / 2; }
  void Choose(int onOff, int level) { paramValue = (onOff != 0 ? 1 : 0) + 2 * level; }
  // Only the relay and the generic output offer the level ("高级").
  bool OffersLevel() const;
};
