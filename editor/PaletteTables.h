#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The palette's constant data: which blocks each drawer offers and which
// images show a block kind. The asset generator draws the images from the
// same tables, so a name here is a file beside the executable.

// Image folders inside the assets folder: the palette's icons in three
// states, and the chart's type icons (the normal-state picture only).
inline constexpr std::string_view kPaletteIconFolder = "48/";
inline constexpr std::string_view kChartIconFolder = "ProgramFlow/";

// The three states of a palette icon, in the order of a drawer item's images.
enum IconState : int { ICON_NORMAL = 0, ICON_HOVER = 1, ICON_PRESSED = 2 };
inline constexpr int kIconStateCount = 3;
using IconNames = std::array<std::string, kIconStateCount>;

// One row per kind 0 to 73: the image group (the digit after "left-icon")
// and the word of the file name; group 0 means the kind has no images.
struct KindIconRow {
  int group;
  std::string_view stem;
};
inline constexpr int kKindIconRowCount = 74;
extern const std::array<KindIconRow, kKindIconRowCount> KindIconTable;

// "left-icon<group>-<stem>-<state>.png", or "" for a kind without images
// (a kind outside the table included).
std::string KindIconName(std::int32_t kind, int state);
IconNames KindIconNames(std::int32_t kind);

// The images of the program drawer's items.
IconNames MainProgramIconNames();
IconNames SubProgramIconNames();

// The seven drawers: caption and the block kinds of their items, in order.
// Item captions are the kinds' display names. The program drawer holds one
// placeholder (kind 58, no caption, no images) until the document fills it
// with one item per program.
struct PaletteDrawer {
  std::string_view caption;
  std::span<const std::int32_t> kinds;
};
inline constexpr int kPaletteDrawerCount = 7;
inline constexpr int kProgramDrawer = 6;
extern const std::array<PaletteDrawer, kPaletteDrawerCount> PaletteDrawerTable;
