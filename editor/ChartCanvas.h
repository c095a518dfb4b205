#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "editor/FlowLayout.h"

// What the flow chart draws with: a surface in client pixels (y down) that
// blends colours with alpha and draws the chart's images, text and
// anti-aliased paths. The chart's drawing rules live in the model; the
// window supplies a canvas over its painter, tests a recording one.
namespace ProgramFlowCtrlInter {

using Argb = std::uint32_t;  // 0xAARRGGBB
constexpr Argb MakeArgb(int a, int r, int g, int b) {
  return static_cast<Argb>(a) << 24 | static_cast<Argb>(r) << 16 | static_cast<Argb>(g) << 8 | static_cast<Argb>(b);
}
constexpr Argb WithAlpha(Argb colour, int alpha) { return (colour & 0xFFFFFFu) | static_cast<Argb>(alpha) << 24; }

struct PointF {
  double x = 0;
  double y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

// The pictures of the chart.
enum class ChartImage { ProgramBox, LoopBox, SensorBox, ActionBox, Yes, No, Add, KindIcon };

struct ChartImageRef {
  ChartImage image;
  std::int32_t kind = 0;  // for a kind icon
  friend bool operator==(const ChartImageRef&, const ChartImageRef&) = default;
};

ChartImageRef BoxImageRef(BoxImage box);

// One step of a path: a line to `to`, or an arc of the circle about
// `centre` from `startDegrees` through `sweepDegrees` (counter-clockwise
// positive, 0 at three o'clock, as seen on the screen) that ends at `to`.
struct PathStep {
  bool arc = false;
  // Initialised here so that a step written with designated initializers
  // may leave the arc's fields out (g++ warns about any member left out
  // that has no initializer of its own).
  PointF to{};
  PointF centre{};
  double radius = 0;
  double startDegrees = 0;
  double sweepDegrees = 0;
  friend bool operator==(const PathStep&, const PathStep&) = default;
};

struct ChartPath {
  PointF start;
  std::vector<PathStep> steps;
};

enum class TextAlign { Centre, LeftMiddle };

// A single line per text line, cut with an ellipsis where it does not fit.
struct TextStyle {
  double pixelSize = 0;
  bool bold = false;
  Argb colour = 0;
  TextAlign align = TextAlign::Centre;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class ChartCanvas {
 public:
  virtual ~ChartCanvas() = default;

  // The image's pixel size; 0 by 0 for a missing image, which draws nothing.
  virtual ImageSize SizeOf(const ChartImageRef& image) const = 0;
  virtual void DrawImage(const ChartImageRef& image, const RectF& target, double opacity) = 0;
  virtual void FillRect(const RectF& rect, Argb colour) = 0;
  // A one-pixel frame just inside the integer rectangle, not anti-aliased.
  virtual void FrameRect(int left, int top, int right, int bottom, Argb colour) = 0;
  // The text's lines (CR LF separates them) in the rectangle, anti-aliased.
  virtual void DrawText(std::string_view utf8, const RectF& rect, const TextStyle& style) = 0;
  virtual void StrokePath(const ChartPath& path, double width, Argb colour) = 0;
  virtual void FillPolygon(std::span<const PointF> points, Argb colour) = 0;
};

}  // namespace ProgramFlowCtrlInter
