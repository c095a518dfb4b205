/*
 * Maps a block kind and a controller model to the name of the port that the block's port index
 * selects. Each of the four name tables holds one equal run of slots per model, the three models
 * one after another, so a name sits at model * slotsPerModel + port. PortName checks both indices
 * against those bounds and returns an empty view outside them. PortTableForKind finds the table a
 * kind indexes by searching the kind lists, and builds a per-kind array of the answers on its
 * first call.
 */
#include "program/Ports.h"

#include <algorithm>
#include <array>
#include <span>

#include "program/BlockKinds.h"

// Starts at model 2, the model whose digital, output and analog tables all name P1 to P8.
int g_deviceType = 2;

namespace {

// Every table is read as kModelCount equal runs: PortSlotsPerModel divides a table's size by this
// count (120 / 3 = 40, 27 / 3 = 9, 150 / 3 = 50). A table whose size is not a multiple of it would
// lose slots from its last model's run.
inline constexpr int kModelCount = 3;

// DigitalPortNames: 40 slots per model.
constexpr std::array<std::string_view, 120> kDigital{{
    // model 0
    "P1 ", "  P1B", "  P1C", "  P1D", "P2 ", "  P2B", "  P2C", "  P2D",
    "P3 ", "  P3B", "  P3C", "  P3D", "P4 ", "  P4B", "  P4C", "  P4D",
    "P5 ", "  P5B", "  P5D", "P6 ", "  P6B", "  P6D", "P7 ", "  P7B",
    "  P7D", "P8 ", "  P8B", "  P8D", "P9 ", "  P9B", "  P9D", "P10",
    "P14", "P15", "P16", "", "", "", "", "",
    // model 1
    "P1 ", "  P1B", "  P1C", "  P1D", "P2 ", "  P2B", "  P2C", "  P2D",
    "P3 ", "  P3B", "  P3C", "  P3D", "P4 ", "  P4B", "  P4C", "  P4D",
    "P5 ", "  P5B", "  P5C", "  P5D", "P6 ", "  P6B", "  P6C", "  P6D",
    "P7 ", "  P7B", "  P7C", "  P7D", "P8 ", "  P8B", "  P8C", "  P8D",
    "", "", "", "", "", "", "", "",
    // model 2
    "P1 ", "  P1B", "  P1C", "  P1D", "P2 ", "  P2B", "  P2C", "  P2D",
    "P3 ", "  P3B", "  P3C", "  P3D", "P4 ", "  P4B", "  P4C", "  P4D",
    "P5 ", "  P5B", "  P5C", "  P5D", "P6 ", "  P6B", "  P6C", "  P6D",
    "P7 ", "  P7B", "  P7C", "  P7D", "P8 ", "  P8B", "  P8C", "  P8D",
    "", "", "", "", "", "", "", "",
}};

// OutputPortNames: 9 slots per model.
constexpr std::array<std::string_view, 27> kOutput{{
    // model 0
    "P1 ", "P2 ", "P3 ", "P4 ", "", "", "", "",
    "",
    // model 1
    "P1 ", "P2 ", "P3 ", "P4 ", "P5 ", "P6 ", "P7 ", "P8 ",
    "",
    // model 2
    "P1 ", "P2 ", "P3 ", "P4 ", "P5 ", "P6 ", "P7 ", "P8 ",
    "",
}};

// AnalogPortNames: 9 slots per model.
constexpr std::array<std::string_view, 27> kAnalog{{
    // model 0
    "P5B", "P5D", "P7B", "P7D", "P8B", "P8D", "P9B", "P9D",
    "",
    // model 1
    "P5B", "P5D", "P6C", "P7B", "P7D", "P7C", "P8B", "P8D",
    "",
    // model 2
    "P1 ", "P2 ", "P3 ", "P4 ", "P5 ", "P6 ", "P7 ", "P8 ",
    "",
}};

// ExtendedPortNames: 50 slots per model.
constexpr std::array<std::string_view, 150> kExtended{{
    // model 0
    "P1 ", "  P1B", "  P1C", "  P1D", "P2 ", "  P2B", "  P2C", "  P2D",
    "P3 ", "  P3B", "  P3C", "  P3D", "P4 ", "  P4B", "  P4C", "  P4D",
    "P5 ", "  P5B", "  P5D", "P6 ", "  P6B", "  P6D", "P7 ", "  P7B",
    "  P7D", "P8 ", "  P8B", "  P8D", "P9 ", "  P9B", "  P9D", "P10",
    "P11", "  P11B", "  P11D", "P12", "  P12B", "  P12D", "P13 ", "  P13B",
    "  P13D", "P14", "P15", "P16", "", "", "", "",
    "", "",
    // model 1
    "P1 ", "  P1B", "  P1C", "  P1D", "P2 ", "  P2B", "  P2C", "  P2D",
    "P3 ", "  P3B", "  P3C", "  P3D", "P4 ", "  P4B", "  P4C", "  P4D",
    "P5 ", "  P5B", "  P5C", "  P5D", "P6 ", "  P6B", "  P6C", "  P6D",
    "P7 ", "  P7B", "  P7C", "  P7D", "P8 ", "  P8B", "  P8C", "  P8D",
    "P11", "  P11B", "  P11D", "P12", "  P12B", "  P12D", "P13 ", "  P13B",
    "  P13D", "P14 ", "  P14B", "  P14D", "", "", "", "",
    "", "",
    // model 2
    "P1 ", "  P1B", "  P1C", "  P1D", "P2 ", "  P2B", "  P2C", "  P2D",
    "P3 ", "  P3B", "  P3C", "  P3D", "P4 ", "  P4B", "  P4C", "  P4D",
    "P5 ", "  P5B", "  P5C", "  P5D", "P6 ", "  P6B", "  P6C", "  P6D",
    "P7 ", "  P7B", "  P7C", "  P7D", "P8 ", "  P8B", "  P8C", "  P8D",
    "P11", "  P11B", "  P11D", "P12", "  P12B", "  P12D", "P13 ", "  P13B",
    "  P13D", "P14 ", "  P14B", "  P14D", "", "", "", "",
    "", "",
}};

// Motor names do not depend on the model: MotorPortName indexes this array directly.
constexpr std::array<std::string_view, 4> kMotor{"M1 ", "M2 ", "M3 ", "M4 "};

// The kinds whose port index addresses each table. The generic motor uses
// its port as a number and the serial initialisation has none.
constexpr std::int32_t kDigitalKinds[] = {0, 1, 2, 3, 31, 38, 41, 42, 43, 44, 45, 46, 48, 49, 53, 61, 71};
// A kind belongs in at most one of these lists. PortTableForKind takes the first table in
// kKindsOfTable order whose list holds the kind, so a kind listed twice would always resolve to
// the earlier table.
constexpr std::int32_t kOutputKinds[] = {9, 33, 36, 54, 55, 57, 60, 66};
constexpr std::int32_t kAnalogKinds[] = {34, 35, 47, 50, 51, 52, 56, 62, 64, 65, 67, 68, 69, 70};
constexpr std::int32_t kExtendedKinds[] = {10, 11, 12, 32, 39, 40};

struct KindsOfTable {
  PortTable table;
  std::span<const std::int32_t> kinds;
};

// The order of these rows is the order of the search, and so it settles which table wins for a
// duplicated kind.
constexpr KindsOfTable kKindsOfTable[] = {
    {PortTable::Digital, kDigitalKinds},
    {PortTable::Output, kOutputKinds},
    {PortTable::Analog, kAnalogKinds},
    {PortTable::Extended, kExtendedKinds},
};

// Returns the whole table across all models. A value outside the enum gives an empty span, so
// PortSlotsPerModel returns 0 for it and PortName returns empty for any port.
std::span<const std::string_view> Slots(PortTable table) {
  switch (table) {
    case PortTable::Digital: return kDigital;
    case PortTable::Output: return kOutput;
    case PortTable::Analog: return kAnalog;
    case PortTable::Extended: return kExtended;
  }
  return {};
}

}  // namespace

int PortSlotsPerModel(PortTable table) { return static_cast<int>(Slots(table).size()) / kModelCount; }

std::string_view PortName(PortTable table, int model, int port) {
  const int perModel = PortSlotsPerModel(table);
  // For example, Digital with model 1 and port 5 gives slot 1 * 40 + 5 = 45, which holds "  P2B".
  // An unnamed slot inside the range still comes back as the empty view it stores.
  if (model < 0 || model >= kModelCount || port < 0 || port >= perModel) return {};
  return Slots(table)[static_cast<std::size_t>(model * perModel + port)];
}

std::string_view MotorPortName(int index) {
  if (index < 0 || index >= static_cast<int>(kMotor.size())) return {};
  return kMotor[static_cast<std::size_t>(index)];
}

std::optional<PortTable> PortTableForKind(std::int32_t kind) {
  // The generator asks for every block: the kinds of the table's rows
  // (all below kTableKindCount) are looked up once.
  static const auto kTableOfKind = [] {
    // Indexed by kind. A kind that appears in no list keeps nullopt, which stands for "no table".
    std::array<std::optional<PortTable>, kTableKindCount> tables{};
    for (std::int32_t k = 0; k < kTableKindCount; ++k) {
      for (const KindsOfTable& entry : kKindsOfTable) {
        // The break keeps the first matching table, the same rule that the fallback search below
        // uses.
        if (std::ranges::find(entry.kinds, k) != entry.kinds.end()) {
          tables[static_cast<std::size_t>(k)] = entry.table;
          break;
        }
      }
    }
    return tables;
  }();
  // Kinds outside the cached range get the same answer from a linear search through every list.
  if (kind >= 0 && kind < kTableKindCount) return kTableOfKind[static_cast<std::size_t>(kind)];
  for (const KindsOfTable& entry : kKindsOfTable) {
    if (std::ranges::find(entry.kinds, kind) != entry.kinds.end()) return entry.table;
  }
  return std::nullopt;
}
