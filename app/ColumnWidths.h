#pragma once

#include <algorithm>

// The program frame's two columns: the flow chart (graphics) on the left and
// the program text on the right. The text column keeps the width the user
// gave it when the frame is resized.
class ColumnWidths {
 public:
  static constexpr int kMinimumGraphics = 100;
  static constexpr int kBothThreshold = 160;
  static constexpr int kBothTextWidth = 180;

  void RememberText(int text) { rememberedText_ = text; }
  int RememberedText() const { return rememberedText_; }

  // The graphics width after a resize: the text column back at its
  // remembered width, the graphics column at least 100 pixels.
  int GraphicsAfterResize(int graphics, int text) const {
    return std::max(kMinimumGraphics, graphics + text - rememberedText_);
  }

  // Widths the three view commands give the graphics column.
  static int ProgramOnly() { return 0; }
  static int GraphicsOnly(int graphics, int text) { return graphics + text; }
  static int Both(int graphics, int text) {
    const int whole = graphics + text;
    return graphics > kBothThreshold && text > kBothThreshold ? whole : whole - kBothTextWidth;
  }

  // The check marks of the three commands.
  static bool IsProgramOnly(int graphics) { return graphics <= 0; }
  static bool IsGraphicsOnly(int text) { return text <= 0; }
  static bool IsBoth(int graphics, int text) { return graphics > 0 && text > 0; }

 private:
  int rememberedText_ = 0;
};
