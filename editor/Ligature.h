#pragma once

#include <vector>

#include "program/Block.h"

namespace ProgramFlowCtrlInter {

class BlockLayout;

// One leg of a connector: vertical legs end at a y, horizontal ones at an x,
// in the owner layout's coordinates.
struct LigatureSegment {
  bool vertical = true;
  int end = 0;
  bool insertionPoint = false;  // this leg carries the insertion marker (vertical legs only)
  int marker = 0;               // the marker's y
  bool arrow = false;
  int arrowAt = 0;  // the arrow tip's coordinate along the leg
};

// A connector between boxes of the chart: a polyline of vertical and
// horizontal legs from a start point. Dropping or inserting on it puts a
// block after `blockAbove`, at the head of `branchBlock`'s branch when it
// enters an if branch.
class Ligature {
 public:
  Ligature(BlockLayout* owner, int startX, int startY) : startX(startX), startY(startY), owner(owner) {
    legs.reserve(4);  // the most any routing rule gives a connector before it is continued
  }

  Ligature& Vertical(int end) { return Leg(true, end); }
  Ligature& Horizontal(int end) { return Leg(false, end); }
  // Marks the last leg.
  Ligature& WithMarker(int at);
  Ligature& WithArrow(int at);

  // Whether the point lies within 12 units of a leg: a vertical leg covers
  // x - 12 to x + 12 between its two ends, a horizontal one y - 12 to
  // y + 12; left and top edges count, right and bottom edges do not.
  bool HitTest(int x, int y) const;
  // The end of the last vertical leg; 0 when there is none.
  int GetLastVerticalEnd() const;

  int startX;
  int startY;
  std::vector<LigatureSegment> legs;
  CBlock* blockAbove = nullptr;
  CBlock* branchBlock = nullptr;
  BlockLayout* layoutAbove = nullptr;
  BlockLayout* layoutBelow = nullptr;
  BlockLayout* owner;

 private:
  Ligature& Leg(bool vertical, int end);
};

// The midpoint of a leg from `from` to `to`, truncated towards `from`.
inline int Midway(int from, int to) { return from + (to - from) / 2; }

}  // namespace ProgramFlowCtrlInter
