/*
 * Builds a connector leg by leg and tests points against it: each leg starts where the one before
 * ended, so HitTest walks the legs from the start point, carrying the current x and y as it goes.
 */
#include "editor/Ligature.h"

#include <algorithm>

namespace ProgramFlowCtrlInter {

namespace {

constexpr int kHitReach = 12;

}  // namespace

Ligature& Ligature::Leg(bool vertical, int end) {
  legs.push_back({.vertical = vertical, .end = end});
  return *this;
}

// Needs a leg already added, since it writes to the last one; WithArrow has the same need.
Ligature& Ligature::WithMarker(int at) {
  legs.back().insertionPoint = true;
  legs.back().marker = at;
  return *this;
}

Ligature& Ligature::WithArrow(int at) {
  legs.back().arrow = true;
  legs.back().arrowAt = at;
  return *this;
}

bool Ligature::HitTest(int x, int y) const {
  int atX = startX;
  int atY = startY;
  for (const LigatureSegment& leg : legs) {
    if (leg.vertical) {
      // For a leg from (10, 0) down to y 50, points with x from -2 to 21 and y from 0 to 49 hit; a
      // leg of zero length hits nothing.
      if (x >= atX - kHitReach && x < atX + kHitReach && y >= std::min(atY, leg.end) && y < std::max(atY, leg.end)) {
        return true;
      }
      atY = leg.end;
    } else {
      if (y >= atY - kHitReach && y < atY + kHitReach && x >= std::min(atX, leg.end) && x < std::max(atX, leg.end)) {
        return true;
      }
      atX = leg.end;
    }
  }
  return false;
}

int Ligature::GetLastVerticalEnd() const {
  for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg) {
    if (leg->vertical) return leg->end;
  }
  return 0;
}

}  // namespace ProgramFlowCtrlInter
