#pragma once

#include <optional>
#include <vector>

#include "editor/GridRendering.h"
#include "editor/VendrelViewController.h"
#include "legacy/OutBarTable.h"

// The earlier release's zoom: 8 tenths at first, within 4 to 16.
inline constexpr int kCanvasDefaultZoom = 8;
inline constexpr int kCanvasMinZoom = 4;
inline constexpr int kCanvasMaxZoom = 16;
// The scrolled area, in logical pixels.
inline constexpr int kCanvasWidth = 10000;
inline constexpr int kCanvasHeight = 20000;
// How often the view scrolls by itself while something is dragged near its edges.
inline constexpr int kAutoScrollMs = 200;
// The program-column marker runs from y 0 down to here.
inline constexpr int kProgramMarkerBottom = 800;

// The cursor over the canvas while a selection is pressed.
enum class CanvasCursor { Default, Move, Copy };

// What the canvas asks of its window: nothing but drawing the chart again
// from the state (document, controller) as it now stands.
class CanvasWindow {
 public:
  virtual ~CanvasWindow() = default;
  virtual void RedrawChart() = 0;
};

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
struct ScrollStep {
  int dx = 0;  // lines: -1 left, 1 right
  int dy = 0;  // -1 up, 1 down
  bool operator==(const ScrollStep&) const = default;
};
// One tick of automatic scrolling: `window` is the view's window rectangle,
// `client` its client rectangle, both in screen pixels; the margins are
// the scroll-bar strips between them.
ScrollStep AutoScrollStep(const ScreenRect& window, const ScreenRect& client, int x, int y);

// The earlier release's programming view is itself the chart: the grid of
// the displayed group, edited with the mouse. This is its logic without a
// window: points are logical pixels of the grid (scroll position applied).
// Every change of the document takes an undo snapshot first and
// regenerates the C text after; the commands, popup choices and palette
// clicks go on to the programming view's controller.
class CanvasController {
 public:
  enum MouseState { IDLE = 0, PRESSED_ON_SELECTION = 1, PALETTE_DRAG = 2 };

  CanvasController(CVendrelDoc& document, VendrelViewController& view, VendrelViewWindow& viewWindow,
                   CanvasWindow& window);

  int GetMouseState() const { return mouseState_; }
  int ProgramDropIndex() const { return programDropIndex_; }
  bool ShowCurrentDescription() const { return showCurrentDescription_; }

  void OnInitialUpdate();

  void OnLButtonDown(GridPoint p);
  void OnMouseMove(GridPoint p, bool leftButtonDown, bool ctrl);
  void OnLButtonUp(GridPoint p, bool ctrl);
  void OnRButtonDown(GridPoint p);
  void OnRButtonUp();
  void OnLButtonDblClk(GridPoint p);
  CanvasCursor Cursor(bool ctrl) const;
  // Whether the timer scrolls the view now.
  bool AutoScrolling() const;

  void SetInsertPointAt(GridPoint p);
  void TrackDropTarget(bool drop, GridPoint p, bool ctrl);
  // A palette item dragged to `p` (preview) or dropped there; -1 cancels.
  void DropPaletteItem(int code, bool preview, GridPoint p);

  // The view's commands as this release has them (zoom, information,
  // groups); every other one goes to the programming view's controller.
  bool Execute(int id);

  // What the window draws: the grid, the drop arrow and the column marker.
  GridScene Scene() const;
  // The drop arrow on the drop target's box while something is dragged; empty when none.
  std::vector<GridPoint> DropArrow() const;
  // The x of the program-column marker while a program is dragged.
  std::optional<std::int64_t> ProgramMarkerX() const;

 private:
  struct Hit {
    BlockList* program;
    CBlock* block;
    GridRect box;
  };
  GridGeometry Geometry() const;
  // The first block whose box holds the point; `skipSelection` passes over
  // the selected blocks.
  std::optional<Hit> BlockAt(GridPoint p, bool skipSelection) const;
  std::optional<GridRect> SelectionRect() const;
  bool HasSelection() const { return doc_.m_posSelFirst != nullptr; }
  bool WholeProgramSelected() const;
  bool Dragging() const;
  bool InsertPointInSelection() const;
  void ClearSelection();
  void ClearDropTarget();
  // The drop target at the block under the point by the drop-mode rules.
  bool SetDropTargetAt(GridPoint p, bool skipSelection);
  void TrackProgramColumn(GridPoint p);
  void DropProgramColumn();
  void Zoom(int level);

  CVendrelDoc& doc_;
  VendrelViewController& view_;
  VendrelViewWindow& viewWindow_;
  CanvasWindow& window_;
  int mouseState_ = IDLE;
  GridPoint dragStart_;
  int programDropIndex_ = -1;
  bool showCurrentDescription_ = true;
};
