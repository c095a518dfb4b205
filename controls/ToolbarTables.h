#pragma once

#include <span>
#include <string>

// The buttons of the two frames' image toolbars, in order. A button shows
// four images from the assets folder: prefix + word + "-0.png" (normal),
// "-1.png" (hot), "-2.png" (pressed or checked) and "-3.png" (disabled).
// An empty word means a button without images. Separators have id 0.
// Plain data: the asset generator draws the images from the same table.
struct ToolbarButton {
  int id;
  const char* prefix;
  const char* word;
};

inline constexpr const char* kTopIcon = "top-icon1-";
inline constexpr const char* kSimulateIcon = "SimulateToolbar/top-icon2-";
inline constexpr const char* kToolbarSeparatorImage = "ToolbarSeparator.png";

std::span<const ToolbarButton> ProgramToolbar();
std::span<const ToolbarButton> FieldToolbar();
// The second image set of the pause button, shown while a run is paused.
const ToolbarButton& PausedButton();
// Its first image set, shown while a run is not paused.
const ToolbarButton& PauseButton();

// The image file of a button in one of its four states (0 to 3).
std::string ToolbarImageName(const ToolbarButton& button, int state);

// The earlier release draws each frame's toolbar from one bitmap: square
// cells side by side on grey (192, 192, 192), the transparent colour. A
// command's button shows the cell of its id; the pause button shows the
// cell of its word, which changes while a run is paused.
struct ToolbarCell {
  int id;
  const char* word;  // the pictogram drawn in the cell
  int cell;
};

struct ToolbarBitmap {
  const char* file;  // in the assets folder
  int cellCount;
  std::span<const ToolbarCell> cells;
};

inline constexpr int kToolbarCellSize = 32;
inline constexpr int kToolbarMaskGrey = 192;

const ToolbarBitmap& ProgramToolbarBitmap();
const ToolbarBitmap& FieldToolbarBitmap();

// The cell a button shows: the one of its id and word, else the one of its
// id; -1 when the bitmap has none.
int ToolbarCellOf(const ToolbarBitmap& bitmap, const ToolbarButton& button);
