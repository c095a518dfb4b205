#pragma once

#include <mutex>
#include <vector>

#include "fieldview/PixelBox.h"

// Boxes of one picture that threads draw on at the same time, each thread
// alone on the pixels of the box it claimed: a box is given only while it
// meets none that another thread holds. A thread that is refused leaves
// that drawing for later rather than wait on a thread that may not be
// running.
class DrawingClaims {
 public:
  using Box = PixelBox;
  // True, the box being held from now on, when it meets no box held.
  bool Claim(const Box& box);
  // A box claimed is given back: others may draw there again.
  void Release(const Box& box);

 private:
  std::mutex mutex_;
  std::vector<Box> held_;
};
