/*
 * Claim and Release share one list of held boxes, and each call holds the mutex for its whole
 * search, so no two threads can both be given boxes that meet.
 */
#include "fieldview/DrawingClaims.h"

#include <algorithm>

namespace {

// Sides count as inside, so two boxes that only touch along an edge still meet.
bool Meet(const DrawingClaims::Box& a, const DrawingClaims::Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Same(const DrawingClaims::Box& a, const DrawingClaims::Box& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool DrawingClaims::Claim(const Box& box) {
  const std::lock_guard lock(mutex_);
  if (std::ranges::any_of(held_, [&](const Box& other) { return Meet(box, other); })) return false;
  held_.push_back(box);
  return true;
}

void DrawingClaims::Release(const Box& box) {
  const std::lock_guard lock(mutex_);
  const auto it = std::ranges::find_if(held_, [&](const Box& other) { return Same(box, other); });
  if (it != held_.end()) held_.erase(it);
}
