#pragma once

#include <QString>
#include <array>

#include "controls/ImageEx.h"
#include "editor/ChartCanvas.h"
#include "editor/GdiResource.h"

class QPainter;

namespace ProgramFlowCtrlInter {

// The pictures a chart draws: its four box backgrounds and the shared
// resources.
struct ChartPictures {
  std::array<const CImageEx*, 4> boxes{};  // program, loop, sensor, action
  const GdiResource* resources = nullptr;
  const CImageEx* Find(const ChartImageRef& image) const;
};

// The chart's canvas over a painter: anti-aliased paths and text, images
// with opacity, colours blended with their alpha.
class QtChartCanvas : public ChartCanvas {
 public:
  QtChartCanvas(QPainter& painter, const ChartPictures& pictures);

  ImageSize SizeOf(const ChartImageRef& image) const override;
  void DrawImage(const ChartImageRef& image, const RectF& target, double opacity) override;
  void FillRect(const RectF& rect, Argb colour) override;
  void FrameRect(int left, int top, int right, int bottom, Argb colour) override;
  void DrawText(std::string_view utf8, const RectF& rect, const TextStyle& style) override;
  void StrokePath(const ChartPath& path, double width, Argb colour) override;
  void FillPolygon(std::span<const PointF> points, Argb colour) override;

 private:
  QPainter& painter_;
  const ChartPictures& pictures_;
};

}  // namespace ProgramFlowCtrlInter
