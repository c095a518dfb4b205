#pragma once

class QMenuBar;

// The frames' menu-bar look: items on the program's dark blue, light text,
// a lighter blue for the item under the mouse and for the open item, and
// the bar's free space in the same blue.
class CCorvanMenu {
 public:
  static void ConvertToOwnerDraw(QMenuBar* bar);
};
