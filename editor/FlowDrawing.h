#pragma once

#include "editor/ChartCanvas.h"
#include "editor/FlowLayout.h"

// How the chart paints a program's layout tree and its connectors.
namespace ProgramFlowCtrlInter {

class FlowSelection;

// What one paint reads of the chart control.
struct ChartPaint {
  double zoom = 1.0;
  bool ghostPass = false;  // drawing the dragged blocks again under the mouse
  bool dragging = false;
  const FlowSelection* selection = nullptr;
  FlowPickKind hoverKind = FLOW_PICK_NOTHING;
  const BlockLayout* hoverLayout = nullptr;
  const Ligature* hoverConnector = nullptr;
  const Ligature* insertionConnector = nullptr;
  const BlockLayout* currentLayout = nullptr;
  const ProgressLayout* currentProgram = nullptr;
  bool showAllInformation = false;
  bool showClickedInformation = true;
  // The client pixels the paint reaches; layouts wholly outside are skipped.
  RectF visible{-1e9, -1e9, 2e9, 2e9};
};

// Where one paint of one program reported its markers, in client pixels.
struct FlowMarkers {
  double insertionX = 0;
  double insertionY = 0;
  bool insertion = false;
  double dropX = 0;
  double dropY = 0;
  bool drop = false;
};

// The colours of the chart.
inline constexpr Argb kSelectedFill = MakeArgb(128, 194, 222, 254);
inline constexpr Argb kSelectedFrame = MakeArgb(255, 132, 172, 221);
inline constexpr Argb kHoverFill = MakeArgb(128, 234, 242, 254);
inline constexpr Argb kHoverFrame = MakeArgb(255, 184, 214, 254);
inline constexpr Argb kLitConnector = MakeArgb(255, 83, 221, 73);
inline constexpr Argb kHoverConnector = MakeArgb(255, 153, 0, 255);
inline constexpr Argb kConnector = MakeArgb(255, 141, 157, 194);
inline constexpr Argb kGreyLabel = MakeArgb(255, 148, 148, 148);
inline constexpr Argb kWhiteLabel = MakeArgb(255, 255, 255, 255);
inline constexpr Argb kInformationText = MakeArgb(255, 0, 0, 0);
inline constexpr int kGhostConnectorAlpha = 76;
inline constexpr double kGhostOpacity = 0.3;

// One connector of the owner whose origin is at chart (x, y).
void DrawLigature(ChartCanvas& canvas, const Ligature& connector, double x, double y, int alpha,
                  const ChartPaint& paint, FlowMarkers& markers);

enum class ArrowDirection { Left, Right, Up, Down };
void DrawArrow(ChartCanvas& canvas, ArrowDirection direction, bool hovered, bool lit, int alpha, PointF tip);

// The description beside a box, when the chart shows it.
void DrawBlockInfoBox(ChartCanvas& canvas, std::string_view text, double x, double y, double zoom,
                      const BlockLayout& layout);

// Paints one program whose column origin is at chart (x, y): its tree, then
// outside the ghost pass the "+" marker at the insertion point (or, while
// dragging, at the drop target).
void DrawProgram(ChartCanvas& canvas, const ProgressLayout& program, double x, double y, const ChartPaint& paint);

}  // namespace ProgramFlowCtrlInter
