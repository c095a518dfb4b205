#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/GridGeometry.h"
#include "document/ProgramDocumentHost.h"

class CVendrelDoc;

// The look of the printed grid.
struct GridColour {
  std::uint8_t red, green, blue;
};
inline constexpr GridColour kGridBackground{239, 242, 199};
inline constexpr GridColour kGridLine{64, 128, 128};  // lines 2 pixels wide, arrowheads filled
inline constexpr GridColour kBubbleFill{240, 240, 240};
inline constexpr int kGridLineWidth = 2;
inline constexpr int kBubbleFontPixels = 12;  // normal weight; box texts are bold

enum class GridBoxText { Black, Red, White };
// The 是 and 否 a condition box carries: an if's branches, a while loop's
// body and exit, a do loop's return and exit.
enum class GridBoxLabels { None, If, While, DoEnd };

// One box: its shape's picture drawn with its top left at `at` and
// stretched by the zoom (z x size / 10), the kind's icon at its left and
// the text centred on one line beside it (over the whole box for if and
// loop boxes).
struct GridBox {
  GridBoxShape shape;
  GridPoint at;
  int zoom;
  std::int32_t iconKind;  // -1 (or a kind that has no icon, as a damaged file may hold): none
  std::string text;
  GridBoxText colour;
  GridBoxLabels labels;
};

// A description bubble: the box with its pointer, and the text centred in
// the box (shortened with an ellipsis when it does not fit).
struct GridBubble {
  std::vector<GridPoint> outline;
  GridRect textBox;
  std::string text;
  // Every block's bubble is ANDed into the picture (black outline, the
  // light fill leaving the chart beneath visible); the insertion block's is
  // drawn over it.
  bool masked;
};

struct GridTextSize {
  std::int64_t width;
  std::int64_t height;
};

// What the grid drawing draws with. Coordinates are logical pixels from
// the top left of the area being drawn.
class GridCanvas {
 public:
  virtual ~GridCanvas() = default;
  // A polyline with the line pen.
  virtual void Lines(std::span<const GridPoint> points) = 0;
  // A triangle filled in the line colour.
  virtual void ArrowHead(std::span<const GridPoint, 3> corners) = 0;
  virtual void Box(const GridBox& box) = 0;
  // The 32 by 32 insertion mark: after the block or before it.
  virtual void InsertionMark(InsertMode mode, GridPoint topLeft) = 0;
  // A description's size in the bubbles' font.
  virtual GridTextSize TextExtent(std::string_view text) = 0;
  virtual void Bubble(const GridBubble& bubble) = 0;
  // Every pixel of the rectangle inverted.
  virtual void Invert(const GridRect& rect) = 0;
};

// Everything the grid shows: the displayed group and the view's state.
struct GridScene {
  std::vector<const BlockList*> group;
  const BlockList* current = nullptr;  // the current program
  const CBlock* insertion = nullptr;   // the insertion point's block
  InsertMode insertMode = INSERT_AFTER;
  int zoom = 10;
  bool showInfo = false;                // every block's description
  bool showCurrentDescription = true;   // the insertion block's description
  const BlockList* selectionProgram = nullptr;
  const CBlock* selectionFirst = nullptr;
  const CBlock* selectionEnd = nullptr;  // null: to the program's end
  std::function<std::string(const CBlock&)> describe;
};

// The state of the programming view that the grid shows.
struct GridViewState {
  int zoom = 10;
  InsertMode insertMode = INSERT_AFTER;
  bool showInfo = false;
};

// The displayed group of a program document as its view shows it; blocks
// described with BlockDescription for the current controller model.
GridScene GridSceneOf(const CVendrelDoc& doc, const GridViewState& view);

// The grid of a scene, ready to draw any part of it: a long program is
// printed page by page, and each page draws only the blocks whose lines,
// boxes, marks or descriptions can reach it, in the order the whole
// picture draws them. The scene must outlive it and stay unchanged.
class GridDrawing {
 public:
  explicit GridDrawing(const GridScene& scene);

  const GridScene& Scene() const { return scene_; }
  const GridGeometry& Geometry() const { return geometry_; }

  // Draws the part `area` (logical pixels of the group's picture) of the
  // scene, after the caller filled it with the background: every block's
  // connector, lines and box, the current program's start box in red, the
  // insertion mark, the descriptions, the inverted selection and, last,
  // the insertion block's description.
  void Draw(const GridRect& area, GridCanvas& canvas) const;
  // Whether drawing `area` mixes pixels with what lies beneath (every
  // block's description, the inverted selection), which only a picture of
  // pixels can take.
  bool MixesPixels(const GridRect& area) const;

 private:
  // The rows of the picture a block's drawing may reach, top and bottom.
  struct Reach {
    std::int64_t top;
    std::int64_t bottom;
  };
  Reach ReachOf(std::size_t program, std::size_t index) const;

  const GridScene& scene_;
  GridGeometry geometry_;
  std::vector<std::vector<Reach>> reach_;  // by program, by block
};

// The whole of DrawGrid's work for one area: GridDrawing(scene).Draw.
void DrawGrid(const GridScene& scene, const GridRect& area, GridCanvas& canvas);
