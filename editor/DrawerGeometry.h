#pragma once

// Where the palette's drawer headers and its open list lie, in client pixels
// of the drawer control. Headers stack from the top down to the open drawer;
// the drawers after it stack at the bottom, and the open drawer's list fills
// the space between.

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

inline constexpr int kDrawerHeaderHeight = 28;
inline constexpr int kDrawerHeaderPitch = 29;

// The top of header index with drawer openIndex open, for a client area of
// the given height.
int DrawerHeaderTop(int index, int openIndex, int drawerCount, int clientHeight);

// The open drawer's list, placed between the headers above and below it.
PixelRect OpenDrawerListRect(int openIndex, int drawerCount, int clientWidth, int clientHeight);

// The header under client y, or -1.
int DrawerHeaderAt(int y, int openIndex, int drawerCount, int clientHeight);
