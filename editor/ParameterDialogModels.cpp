/*
 * Copies the parameter fields of a block into small dialog models and writes them back. FromBlock
 * reads each parameter as either a value or a general-variable index, chosen by its bit in
 * m_nVarFlags. Most WriteTo methods clear m_nVarFlags first, so WriteParam and WriteFloatParam
 * only have to set bits. DelayModel and RepeatModel keep the other flag bits when they write a
 * variable.
 */
#include "editor/ParameterDialogModels.h"

#include <algorithm>

#include "program/BlockKinds.h"

namespace {

// A parameter that holds either a number or, by its flag bit, a variable.
template <class T>
ValueOrVariable<T> Read(bool flagged, int variableWhenFlagged, T valueWhenClear, ValueOrVariable<T> member) {
  // Only the member chosen by the flag is overwritten; the other keeps the model's value. Example:
  // MotorPairModel's default variable of -1.
  member.useVariable = flagged;
  if (flagged) {
    member.variable = variableWhenFlagged;
  } else {
    member.value = valueWhenClear;
  }
  return member;
}

// Writes a parameter kept in m_nParam: a variable sets its flag bit.
void WriteParam(CBlock& block, const ValueOrVariable<int>& member) {
  // This only sets the bit, so the caller must clear m_nVarFlags first if stale bits are to go.
  if (member.useVariable) {
    block.m_nVarFlags |= kVarFlagParam;
    block.m_nParam = member.variable;
  } else {
    block.m_nParam = member.value;
  }
}

// Writes a parameter kept in m_fParam: a variable sets its flag bit.
template <class T>
void WriteFloatParam(CBlock& block, const ValueOrVariable<T>& member) {
  if (member.useVariable) {
    block.m_nVarFlags |= kVarFlagFloat;
    // A variable's index is stored in the float field as a float.
    block.m_fParam = static_cast<float>(member.variable);
  } else {
    block.m_fParam = static_cast<float>(member.value);
  }
}

}  // namespace

MotorPairModel MotorPairModel::FromBlock(const CBlock& block) {
  MotorPairModel model;
  model.kind = block.m_nKind;
  model.left = Read((block.m_nVarFlags & kVarFlagParam) != 0, block.m_nParam, block.m_nParam, model.left);
  // The right speed, or its variable index, is the float field truncated to an int.
  const int right = TruncToInt(block.m_fParam);
  model.right = Read((block.m_nVarFlags & kVarFlagFloat) != 0, right, right, model.right);
  return model;
}

void MotorPairModel::WriteTo(CBlock& block) const {
  block.m_nVarFlags = 0;
  WriteParam(block, left);
  WriteFloatParam(block, right);
}

MoveModel MoveModel::FromBlock(const CBlock& block) {
  MoveModel model;
  model.kind = block.m_nKind;
  model.speed = Read((block.m_nVarFlags & kVarFlagParam) != 0, block.m_nParam, block.m_nParam, model.speed);
  // The float field is read twice: truncated, it is a variable index; widened to double, it is the
  // time or the angle.
  model.amount = Read((block.m_nVarFlags & kVarFlagFloat) != 0, TruncToInt(block.m_fParam),
                      static_cast<double>(block.m_fParam), model.amount);
  return model;
}

void MoveModel::WriteTo(CBlock& block) const {
  block.m_nVarFlags = 0;
  WriteParam(block, speed);
  WriteFloatParam(block, amount);
}

NumberRange MoveModel::AmountRange() const {
  return kind == BLOCK_FORWARD ? NumberRange{0, 600, false} : NumberRange{0, 360, false};
}

GenericMotorModel GenericMotorModel::FromBlock(const CBlock& block) {
  GenericMotorModel model;
  model.motorPort = block.m_nPort;
  model.speed = Read((block.m_nVarFlags & kVarFlagParam) != 0, block.m_nParam, block.m_nParam, model.speed);
  return model;
}

void GenericMotorModel::WriteTo(CBlock& block) const {
  block.m_nVarFlags = 0;
  WriteParam(block, speed);
  block.m_nPort = motorPort;
}

DelayModel DelayModel::FromBlock(const CBlock& block) {
  DelayModel model;
  // The variable index comes from m_nParam and the seconds come from m_fParam, so the block can
  // hold both side by side.
  model.seconds = Read((block.m_nVarFlags & kVarFlagParam) != 0, block.m_nParam,
                       static_cast<double>(block.m_fParam), model.seconds);
  return model;
}

void DelayModel::WriteTo(CBlock& block) const {
  // A variable keeps the other flag bits and the seconds held before; a
  // number clears every flag.
  if (seconds.useVariable) {
    block.m_nVarFlags |= kVarFlagParam;
    block.m_nParam = seconds.variable;
  } else {
    block.m_nVarFlags = 0;
    block.m_fParam = static_cast<float>(seconds.value);
  }
}

RepeatModel RepeatModel::FromBlock(const CBlock& block) {
  RepeatModel model;
  model.count = Read((block.m_nVarFlags & kVarFlagParam) != 0, block.m_nParam, block.m_nParam, model.count);
  return model;
}

void RepeatModel::WriteTo(CBlock& block) const {
  // A variable keeps the other flag bits; a number clears every flag.
  if (!count.useVariable) block.m_nVarFlags = 0;
  WriteParam(block, count);
}

ColorLedModel ColorLedModel::FromBlock(const CBlock& block) {
  // A negative stored port becomes index 0. Example: -1 reads as 0.
  return {block.m_nParam, std::max(block.m_nPort, 0)};
}

void ColorLedModel::WriteTo(CBlock& block) const {
  block.m_nParam = colour;
  block.m_nPort = portIndex;
}
