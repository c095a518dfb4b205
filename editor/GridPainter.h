#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <vector>

#include "controls/ImageEx.h"
#include "editor/GridRendering.h"

class QPainter;

// The printed grid's pictures from the assets folder, each read the first
// time it is drawn and kept from then on (a printer keeps one copy of an
// image it is given again).
class GridPictures {
 public:
  const QImage& Box(GridBoxShape shape) const;
  // Null for a kind outside the table (only a damaged file has one).
  const QImage& KindIcon(std::int32_t kind) const;
  const QImage& InsertMark(InsertMode mode) const;

  static const GridPictures& Loaded();

 private:
  GridPictures();

  std::array<CImageEx, 4> boxes_;  // by GridBoxShape
  std::vector<CImageEx> kindIcons_;
  CImageEx insertAfter_;
  CImageEx insertBefore_;
};

// The grid drawn with a QPainter in logical pixels (the caller scales it
// to the device). The painter's target must be a QImage: the descriptions
// of every block are ANDed into it, and the selection inverts it. Texts are
// in the chart's CJK font, or in another family of the same glyphs (the
// print font).
class QtGridCanvas : public GridCanvas {
 public:
  static const QString kChartFamily;

  QtGridCanvas(QPainter& painter, const GridPictures& pictures, QString family = kChartFamily);

  void Lines(std::span<const GridPoint> points) override;
  void ArrowHead(std::span<const GridPoint, 3> corners) override;
  void Box(const GridBox& box) override;
  void InsertionMark(InsertMode mode, GridPoint topLeft) override;
  GridTextSize TextExtent(std::string_view text) override;
  void Bubble(const GridBubble& bubble) override;
  void Invert(const GridRect& rect) override;

  // Box texts: the default GUI font, bold; descriptions: normal weight.
  QFont BoxFont() const;
  QFont BubbleFont() const;

 private:
  QPainter& painter_;
  const GridPictures& pictures_;
  QString family_;
};

// An area of the scene's picture as an image, `scale` image pixels per
// logical pixel: the background, then the grid.
QImage RenderGridArea(const GridDrawing& drawing, const GridRect& area, double scale);
QImage RenderGridArea(const GridScene& scene, const GridRect& area, double scale);
