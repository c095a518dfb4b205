/*
 * Maps block kinds to their sensor variable groups and port rules, and converts blocks to and from
 * the sensor and output dialog models. SensorVariablesOf resolves a kind through kGroups. The
 * variable names, the clamp in SensorModel::FromBlock and the sensor dialog all rely on that
 * result.
 */
#include "editor/PortDialogModels.h"

#include <algorithm>

#include "editor/DialogLists.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "program/Variables.h"

namespace {

constexpr int kSerialPort = 7;
constexpr int kGeneralSerialOutput = 10;  // general-variable index of "串口输出变量1"

// The serial output and colour variables lie elsewhere in the earlier
// release's table; their groups are looked up in the active one.
constexpr int kSerialOutputRows = -1;
constexpr int kColourRows = -2;

struct KindGroup {
  std::int32_t kind;
  int firstSlot;  // a row, or one of the two above
  int count;
};
// Searched in order and only the first match counts; a kind missing here has no group. Some kinds
// share rows, such as 35 and 70, which both start at row 37.
constexpr KindGroup kGroups[] = {
    {0, 22, 4},  {1, 0, 4},   {2, 4, 1},   {3, 26, 1},  {31, 5, 1},  {33, 27, 4},  {34, 36, 1},
    {35, 37, 4}, {70, 37, 4}, {36, 31, 1}, {38, 6, 4},  {41, 10, 1}, {42, 11, 1},  {43, 12, 1},
    {44, 13, 1}, {45, 14, 1}, {46, 15, 1}, {47, 32, 1}, {48, 16, 1}, {49, 17, 1},  {50, 33, 1},
    {51, 34, 1}, {52, 35, 1}, {53, 18, 4}, {56, 41, 1}, {61, 74, 4}, {62, 70, 4},  {64, 66, 4},
    {69, 66, 4}, {65, kSerialOutputRows, 4}, {66, kColourRows, 4}, {67, kColourRows, 4}, {68, 42, 1},
    {71, 43, 4},
};

}  // namespace

std::optional<SensorVariableGroup> SensorVariablesOf(std::int32_t kind) {
  for (const KindGroup& group : kGroups) {
    if (group.kind != kind) continue;
    int first = group.firstSlot;
    // The negative markers are resolved at lookup: kind 65 starts at GeneralVariableRow(10), and
    // kinds 66 and 67 start at the active release's colour row.
    if (first == kSerialOutputRows) first = GeneralVariableRow(kGeneralSerialOutput);
    if (first == kColourRows) first = ActiveRelease().colourVariableRow;
    return SensorVariableGroup{first, group.count};
  }
  return std::nullopt;
}

std::vector<std::string> SensorVariableNames(std::int32_t kind) {
  std::vector<std::string> names;
  if (const auto group = SensorVariablesOf(kind)) {
    for (int i = 0; i < group->count; ++i) names.emplace_back(VariableAt(group->firstSlot + i).displayName);
  }
  return names;
}

bool HasFixedSerialPort(std::int32_t kind) {
  return kind == BLOCK_UART_READ || kind == BLOCK_UART_WRITE || kind == BLOCK_COLOR_UART || kind == BLOCK_REMOTE;
}

SensorModel SensorModel::FromBlock(const CBlock& block) {
  SensorModel model;
  model.kind = block.m_nKind;
  // A kind without a group counts as one variable, so its index becomes 0. Otherwise the stored
  // parameter is clamped into the group: with four variables, 6 becomes 3 and -1 becomes 0.
  const int count = SensorVariablesOf(block.m_nKind).value_or(SensorVariableGroup{0, 1}).count;
  model.varIndex = std::clamp(block.m_nParam, 0, count - 1);
  // Fixed serial kinds get index 7 whatever port the block stored.
  model.portIndex = HasFixedSerialPort(block.m_nKind) ? kSerialPort : block.m_nPort;
  return model;
}

void SensorModel::WriteTo(CBlock& block) const {
  block.m_nParam = varIndex;
  block.m_nPort = portIndex;
}

std::vector<std::string> SensorPortNames(std::int32_t kind, int model) {
  const auto table = PortTableForKind(kind);
  return table ? PortNameList(*table, model) : std::vector<std::string>{};
}

OutputModel OutputModel::FromBlock(const CBlock& block) {
  // A negative stored port reads as 0; the parameter is kept as it is.
  return {block.m_nKind, block.m_nParam, std::max(block.m_nPort, 0)};
}

void OutputModel::WriteTo(CBlock& block) const {
  block.m_nParam = paramValue;
  block.m_nPort = portIndex;
}

bool OutputModel::OffersLevel() const { return kind == BLOCK_RELAY || kind == BLOCK_OUTPUT; }
