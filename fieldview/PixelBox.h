#pragma once

// Rows and columns of pixels of one picture, both corners inside; right <
// left or bottom < top: no pixel.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};
