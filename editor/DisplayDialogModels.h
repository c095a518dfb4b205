#pragma once

#include <string>

#include "program/Block.h"

// The record-and-play and the two display dialogs.

// Record and play: the file on the play drive, the volume index (items "0"
// .. "100" in tens) and the port, which is always P8.
struct AudioModel {
  std::string file;
  int volume = 10;
  static constexpr int kPort = 7;

  static AudioModel FromBlock(const CBlock& block) { return {block.m_strName, block.m_nParam}; }
  void WriteTo(CBlock& block) const;
};

// LED display: the variable shown (a slot of the variable table) and the
// output port.
struct LedDisplayModel {
  int varSlot = 0;
  int portIndex = 0;

  static LedDisplayModel FromBlock(const CBlock& block) { return {block.m_nParam, block.m_nPort}; }
  void WriteTo(CBlock& block) const;
};

// LCD display: as the LED display, with the back-light level (0 off, 1
// low, 2 middle, 3 high) stored as a real number.
struct LcdDisplayModel {
  int varSlot = 0;
  int portIndex = 0;
  int backlight = 0;

  static LcdDisplayModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
};
