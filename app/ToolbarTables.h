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
