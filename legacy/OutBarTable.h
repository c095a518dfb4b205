#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The earlier release's palette: an outlook-style bar of seven folders in
// the program frame's left column. The last folder holds one item per
// program of the document's program list, in list order.

struct OutBarFolderRow {
  std::string_view caption;
  std::span<const std::int32_t> kinds;  // item texts are the kinds' display names
};
inline constexpr int kOutBarFolderCount = 7;
inline constexpr int kOutBarProgramFolder = 6;
// The image of a program item in the kind-indexed image strip.
inline constexpr int kOutBarProgramImage = 58;
extern const std::array<OutBarFolderRow, kOutBarFolderCount> EarlierPaletteTable;

// Palette codes: a block kind, or 1000 + the list index of a program.
inline constexpr int kPaletteProgramCode = 1000;
// The code of item `item` of `folder`; none for an item outside its folder.
std::optional<int> PaletteItemCode(int folder, int item);

// What the bar tells the program frame.
enum OutBarNotification : int {
  OUTBAR_ITEM_CLICKED = 1,    // released over the item it was pressed on, no drag
  OUTBAR_EDIT_FOLDER = 2,     // 2 to 4: the bar's own editing and reordering requests
  OUTBAR_EDIT_ITEM = 3,
  OUTBAR_MOVE_ITEM = 4,
  OUTBAR_FOLDER_OPENED = 5,
  OUTBAR_DRAGGING_OUTSIDE = 6,  // an item dragged, the cursor outside the bar
  OUTBAR_DRAG_RELEASED = 7,     // the item when released outside the bar; then -1 after every drag
};

// The programming view as the palette's notifications reach it.
class PaletteTarget {
 public:
  virtual ~PaletteTarget() = default;
  virtual void InsertFromPalette(int code) = 0;
  // Drag feedback (preview) or the drop; code -1 cancels the drag.
  virtual void DropPaletteItem(int code, bool preview) = 0;
};

// Turns a notification of the bar into an insertion or a drag on the view;
// the answer goes back to the bar.
int OnPaletteNotify(int notification, int index, int openFolder, PaletteTarget& target);
