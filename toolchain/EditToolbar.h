#pragma once

#include <span>
#include <string>

// The buttons of the code editor's toolbar, in order; separators have id 0.
// Plain data: the asset generator draws the images from the same table.
struct EditToolbarButton {
  int id;
  const char* word;  // the image is "EditToolbar/" + word + ".png" in the assets folder
};

std::span<const EditToolbarButton> EditToolbar();
std::string EditToolbarImageName(const EditToolbarButton& button);
inline constexpr int kEditToolbarImageSize = 24;
