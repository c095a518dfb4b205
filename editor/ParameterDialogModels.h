#pragma once

#include <cstdint>

#include "platform/DialogNumbers.h"
#include "program/Block.h"

// The members of the block dialogs that edit plain parameters, copied from
// a block when a dialog opens and written back when it closes with OK.
// Each dialog shows its members and reads them back from its controls; a
// list that shows no choice leaves its member as it was.

// A number, or a general variable in its place ("使用变量").
template <class T>
struct ValueOrVariable {
  bool useVariable = false;
  int variable = 0;  // general-variable index
  T value{};
};

// The fast and slow motor: left speed in m_nParam, right speed in
// m_fParam, either one a general variable by its flag bit.
struct MotorPairModel {
  std::int32_t kind = 0;
  ValueOrVariable<int> left{false, -1, 0};
  ValueOrVariable<int> right{false, -1, 0};

  static MotorPairModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
};

// Forward and turn: the speed in m_nParam, the time or angle in m_fParam.
struct MoveModel {
  std::int32_t kind = 0;
  ValueOrVariable<int> speed;
  ValueOrVariable<double> amount;

  static MoveModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
  // 0 to 600 seconds forward, 0 to 360 degrees of turn.
  NumberRange AmountRange() const;
};

// The generic motor: the speed in m_nParam, the motor port M1..M4 in m_nPort.
struct GenericMotorModel {
  ValueOrVariable<int> speed;
  int motorPort = 0;

  static GenericMotorModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
};

// The delay: seconds in m_fParam, or a general variable in m_nParam.
struct DelayModel {
  ValueOrVariable<double> seconds;

  static DelayModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
  static constexpr NumberRange kRange{0, 50, false};
};

// The repeat loop: the count in m_nParam, or a general variable.
struct RepeatModel {
  ValueOrVariable<int> count;

  static RepeatModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
  static constexpr NumberRange kRange{0, 100, true};
};

// The pen: 0 stop (not offered in this release), 1 up, 2 down.
struct PenModel {
  int pen = 0;

  static PenModel FromBlock(const CBlock& block) { return {block.m_nParam}; }
  void WriteTo(CBlock& block) const { block.m_nParam = pen; }
};

// The serial initialisation: the baud-rate index; its port is always P8.
struct UartInitModel {
  int baudIndex = 0;

  static UartInitModel FromBlock(const CBlock& block) { return {block.m_nParam}; }
  void WriteTo(CBlock& block) const { block.m_nParam = baudIndex; }
};

// The colour lamp: the colour (0 all off .. 7 white) and the output port.
struct ColorLedModel {
  int colour = 0;
  int portIndex = 0;

  static ColorLedModel FromBlock(const CBlock& block);
  void WriteTo(CBlock& block) const;
};
