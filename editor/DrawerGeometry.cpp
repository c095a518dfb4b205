/*
 * Computes the drawer palette's header positions, the open list's rectangle and the header under a
 * point. Headers up to the open one stack from the top, and the rest stack from the bottom.
 */
#include "editor/DrawerGeometry.h"

#include <algorithm>

int DrawerHeaderTop(int index, int openIndex, int drawerCount, int clientHeight) {
  if (index <= openIndex) return 2 + kDrawerHeaderPitch * index;
  return clientHeight - 1 - kDrawerHeaderPitch * (drawerCount - index);
}

PixelRect OpenDrawerListRect(int openIndex, int drawerCount, int clientWidth, int clientHeight) {
  const int top = kDrawerHeaderPitch * openIndex + 30;
  // max keeps the list's height at zero or more when the control is too short for every header.
  const int bottom = std::max(top, clientHeight + 27 - kDrawerHeaderPitch * (drawerCount - openIndex));
  return {2, top, clientWidth - 4, bottom - top};
}

int DrawerHeaderAt(int y, int openIndex, int drawerCount, int clientHeight) {
  int index = (y - 1) / kDrawerHeaderPitch;
  if (index > openIndex) index = drawerCount - (clientHeight - y - 1) / kDrawerHeaderPitch - 1;
  return index < 0 ? -1 : index;
}
