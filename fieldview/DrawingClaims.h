#pragma once

#include <mutex>
#include <vector>

// Boxes of one picture that threads draw on at the same time, each thread
// alone on the pixels of the box it claimed: a box is given only while it
// meets none that another thread holds. A thread that is refused leaves
// that drawing for later rather than wait on a thread that may not be
// running.
class DrawingClaims {
 public:
  // Rows and columns of pixels, both corners inside.
  struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
  };
  // True, the box being held from now on, when it meets no box held.
  bool Claim(const Box& box);
  // A box claimed is given back: others may draw there again.
  void Release(const Box& box);

 private:
  std::mutex mutex_;
  std::vector<Box> held_;
};
