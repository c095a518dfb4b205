#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/ProgressLayout.h"
#include "tests/program/ProgramBuilder.h"

namespace PFI = ProgramFlowCtrlInter;

// Box image sizes unlike each other, so that a box on the wrong image shows
// in every number. The sensor box is odd-sized: its half-width truncates.
inline const PFI::BoxImageSizes kSizes{
    .program = {120, 40},
    .loop = {100, 50},
    .sensor = {91, 44},
    .action = {96, 46},
};

// Programs laid out as columns of one chart.
struct Chart {
  PFI::FlowChartState state;
  std::vector<std::unique_ptr<BlockList>> programs;
  std::vector<std::unique_ptr<PFI::ProgressLayout>> columns;

  PFI::ProgressLayout& Add(BlockList program, const PFI::BoxImageSizes& sizes = kSizes) {
    programs.push_back(std::make_unique<BlockList>(std::move(program)));
    columns.push_back(std::make_unique<PFI::ProgressLayout>(programs.back().get(), state));
    columns.back()->BuildTree(sizes);
    return *columns.back();
  }

  // Columns go before the state they refer to.
  ~Chart() { columns.clear(); }
};

// The root and every descendant, pre-order.
inline std::vector<PFI::BlockLayout*> AllLayouts(PFI::BlockLayout& root) {
  std::vector<PFI::BlockLayout*> all{&root};
  root.CollectDescendants(all);
  return all;
}

// The origin of a layout in its column.
inline std::pair<int, int> Origin(const PFI::BlockLayout& layout) {
  int x = 0;
  int y = 0;
  for (const PFI::BlockLayout* at = &layout; at != nullptr; at = at->parent) x += at->x, y += at->y;
  return {x, y};
}

// The layout that shows `block`.
inline PFI::BlockLayout& LayoutOf(PFI::ProgressLayout& column, const CBlock& block) {
  for (PFI::BlockLayout* layout : AllLayouts(*column.root)) {
    if (layout->block == &block) return *layout;
  }
  throw std::runtime_error("no layout shows the block");
}

// A connector in its owner's coordinates: "SX,SY" and one "V|H:END:MARK:ARROW"
// per leg, "-" for no marker or no arrow.
inline std::string Route(const PFI::Ligature& connector) {
  std::string text = std::to_string(connector.startX) + "," + std::to_string(connector.startY);
  for (const PFI::LigatureSegment& leg : connector.legs) {
    text += leg.vertical ? " V:" : " H:";
    text += std::to_string(leg.end) + ":";
    text += leg.insertionPoint ? std::to_string(leg.marker) : "-";
    text += ":";
    text += leg.arrow ? std::to_string(leg.arrowAt) : "-";
  }
  return text;
}

inline std::vector<std::string> Routes(const PFI::BlockLayout& layout) {
  std::vector<std::string> routes;
  for (const auto& connector : layout.connectors) routes.push_back(Route(*connector));
  return routes;
}
