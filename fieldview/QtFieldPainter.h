#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <span>
#include <vector>

#include "field/Painter.h"
#include "fieldview/FieldPieceCache.h"
#include "fieldview/Hairlines.h"
#include "fieldview/PainterRecording.h"
#include "fieldview/PieceStamps.h"

class FieldImageSet;

// The field model's Painter on a QImage. Logical units (0.01 inch, y up)
// become device-independent pixels at `pixelsPerUnit` (the screen's dots
// per inch / 100), rounded to whole pixels so that hatches, 1-pixel pens
// and text sit on the pixel grid; lines are drawn through pixel centres. The painter keeps a current point, a path and the
// selected pen, brush and modes, as the drawing code expects.
class QtFieldPainter final : public Painter, public PieceBatchPainter {
 public:
  // The field layer is drawn as the pixel grid falls (it is redrawn whole
  // with every edit and must be quick); the robots over it are smoothed.
  enum class Smoothing { Off, On };
  // With `pieces`, the painter keeps the pictures of the pieces it draws
  // there and puts them back when they come again.
  QtFieldPainter(QImage& target, const FieldImageSet& images, double pixelsPerUnit, Smoothing smoothing,
                 FieldPieceCache* pieces = nullptr);
  // Draws only within the pixels that the logical area covers, rounded
  // out. The pieces it puts back or keeps stay in the cache, but a part
  // of the layer is no redraw of it: nothing is dropped from the cache.
  void ClipTo(const DeviceRect& area);
  ~QtFieldPainter() override;

  void MoveTo(DevicePoint p) override;
  void LineTo(DevicePoint p) override;
  void ArcTo(DevicePoint centre, std::int32_t radius, double startDegrees, double sweepDegrees) override;
  void Polyline(std::span<const DevicePoint> points) override;
  void Polygon(std::span<const DevicePoint> points) override;
  void Rectangle(const DeviceRect& rect) override;
  void Ellipse(const DeviceRect& box) override;
  void FillSolidRect(const DeviceRect& rect, Colour colour) override;
  void BeginPath() override;
  void EndPath() override;
  void StrokeAndFillPath() override;
  FillRule SetFillRule(FillRule rule) override;
  Pen SetPen(const Pen& pen) override;
  Brush SetBrush(const Brush& brush) override;
  RasterOp SetRasterOp(RasterOp op) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  Colour SetTextColour(Colour colour) override;
  void TextOut(DevicePoint at, std::string_view text) override;
  void DrawCentredText(const DeviceRect& box, std::string_view text) override;
  std::int32_t TextHeight() override;
  void DrawIcon(ImageId image, DevicePoint centre) override;
  void StretchImageOr(ImageId image, const DeviceRect& box) override;
  void DrawPiece(const PieceKey& key, const Piece& piece) override;
  std::optional<Reach> LastPieceReach() const override { return lastReach_; }
  // Pieces kept as pictures are put back from them; the calls of the
  // others are recorded by this thread and a few helpers (DrawingHelpers)
  // at once, then drawn by them, each piece once by one thread through a
  // painter of its own clipped to the pixels the piece reaches, after every
  // earlier piece that reaches those pixels (DrawingOrder): every pixel is
  // drawn as a single painter would draw it. A piece that comes a second
  // time gets its picture, as from DrawPiece. Pieces drawn each time that
  // are outlines of the pen alone (a selection with its handles, see
  // PieceShape) and lie whole within the picture are put down from the
  // pixels of the first piece of the same outline instead of being drawn.
  void DrawPieces(std::span<const BatchPiece> pieces, std::int32_t iconReach,
                  std::span<std::optional<DeviceRect>> reaches) override;
  // Helpers to draw with in place of DrawingHelpers (pictures compared
  // drawn both ways).
  void SetHelpers(std::optional<int> helpers) { helpers_ = helpers; }

  // The font of the field's texts (rulers and robot labels).
  static QFont FieldFont();

 private:
  // A pixel centre (lines and outlines) and a pixel corner (fills, images).
  QPointF Centre(DevicePoint p) const;
  QPointF Corner(DevicePoint p) const;
  QRectF Box(const DeviceRect& rect) const;
  // The whole pixels a box covers (for the rasteriser's exact ellipses and rectangles).
  QRect PixelBox(const DeviceRect& rect) const;
  void Trace(QPointF corner) const;
  // An integer box's outline ANDed with the inverted ground (selection
  // handles), written into the pixels as the raster engine draws it with
  // a one-pixel pen: each pixel once, through the column and row one past
  // the box's last. False, having drawn nothing, for anything else (other
  // pens, a brush, a scaled picture, a box one pixel wide or reaching past
  // the picture).
  bool MaskOutline(const QRect& box);
  // An integer box's ellipse in a one-pixel pen or none, with a solid,
  // hatched or no brush, written from the pixels the raster engine drew
  // for a box of its size (EllipseFigures). False, having drawn nothing,
  // for anything else, or where the box comes near the picture's edge or
  // the clip.
  bool KeptFigure(const QRect& box);
  // A rectangle filled with an opaque colour by setting its pixels, where
  // that gives what the engine gives; false where it is left to the engine.
  bool FillWhole(const QRectF& area, Colour colour);
  // The brush's fill alone of figures of straight lines, each closed,
  // written into the pixels as the engine fills them (PolygonFills); true
  // too for no brush, which fills nothing. False, having drawn nothing,
  // where the engine fills them: smoothed, combined with the ground, on a
  // scaled picture or near the picture's edge.
  bool FillFigures(std::span<const QPointF> points, std::span<const std::size_t> starts, Qt::FillRule rule);
  // The same for a path's elements, moves and lines; false for curves.
  bool FillFiguresOf(Hairlines::Elements path, Qt::FillRule rule);
  // The fill and outline of the path whose elements are pathElements_;
  // `pathOf()` gives the path itself where the engine draws it.
  template <class PathOf>
  void StrokeAndFillElements(PathOf pathOf);
  void Untraceable() const;
  // The pen and brush last set are given to the QPainter only when
  // something is drawn with them, and only when they differ from what it
  // has: a piece sets its own and puts the previous back, and the next
  // piece often sets the same again.
  void Ready();
  void ApplyPen();
  void ApplyBrush();
  void ApplyRasterOp();
  void UpdateAntialiasing();
  // Draws a figure with the current pen and brush.
  void StrokeAndFill(const QPainterPath& path);
  // The gathered lines made to go on from the current point; where they end.
  void GatherFromCurrent();
  QPointF Gathered() const;
  // Moves and lines of the path being traced.
  void PathMoveTo(QPointF p);
  void PathLineTo(QPointF p);
  // The path being traced as a QPainterPath from now on, for an arc.
  void CurvePath();
  void FlushLines();
  // Draws only within these device pixels (and the clip already set).
  void ClipToPixels(const QRect& pixels);
  // Draws only within these device pixels, in place of any clip set before.
  void ClipOnlyToPixels(const QRect& pixels);
  // The piece on a picture of its own for its place in the target, to be
  // put back from there; or drawn into the target each time when it
  // cannot be (text, raster operations, no room left); or nothing when it
  // lies outside the target.
  FieldPieceCache::Kept PictureOf(const Piece& piece);
  // The same with a painter on a scratch picture and the room left, from any thread.
  static FieldPieceCache::Kept TakePicture(QtFieldPainter& onScratch, const Piece& piece,
                                           FieldPieceCache::Room& room);
  // No raster operation, an opaque background and the alternate fill
  // rule: what a piece may be drawn and kept under.
  bool PlainState() const;
  // The stamp of the outline of the placed piece, drawn with a painter on
  // a scratch picture, from any thread.
  static std::optional<PieceStamp> MakeStamp(QtFieldPainter& onScratch, const Piece& piece,
                                             const StampedPiece& placed);
  // Whether pixels set here are those the engine would draw: copied (no
  // raster operation), unsmoothed, on an unscaled picture of 32-bit pixels.
  bool WritesEnginePixels() const;
  // The picture's pixels within the clip.
  QRect VisiblePixels() const;
  // Where the engine's one-pixel lines of the pen would come out as
  // Hairlines draws them: the target's pixels within the clip, in the
  // pen's colour; none otherwise. After Ready().
  std::optional<Hairlines::Canvas> HairlineCanvas();
  // Fills with the brush alone, as `draw` does with the pen too.
  template <class Draw>
  void FillAlone(Draw draw);
  // Draws the piece into the target, noting how far it reached.
  void DrawTraced(const Piece& piece);
  // The device pixels within `area` that a piece of this reach may draw on
  // (all of them for a reach not known), rounded out.
  QRect ReachPixels(const std::optional<DeviceRect>& reach, const QRect& area) const;
  // A box of device-independent pixels of the target in logical units, rounded out.
  DeviceRect Logical(const QRectF& pixels) const;

  QImage& target_;
  QPainter painter_;
  const FieldImageSet& images_;
  double k_;
  Smoothing smoothing_;
  FieldPieceCache* pieces_;
  bool redrawing_ = false;
  bool clipped_ = false;
  std::optional<int> helpers_;
  QRect clipPixels_;  // device pixels, while clipped
  std::optional<Reach> lastReach_;
  // On the cache's clear layer, where new pieces are drawn.
  std::unique_ptr<QtFieldPainter> onScratch_;
  // The stamps of the shapes of pieces drawn in batches so far.
  std::unique_ptr<PieceStamps> stamps_;
  // Where a painter on the clear layer has drawn since the last piece,
  // device-independent pixels; whether what it drew can stand on its own.
  struct Traced {
    bool keepable = true;
    bool empty = true;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double penWidth = 1.0;
  };
  mutable Traced traced_;
  Pen pen_;
  Brush brush_;
  Pen appliedPen_;      // what the QPainter has
  Brush appliedBrush_;
  bool penChanged_ = false;
  bool brushChanged_ = false;
  RasterOp rasterOp_ = RasterOp::CopyPen;
  BackgroundMode background_ = BackgroundMode::Opaque;
  Colour textColour_ = kBlack;
  FillRule fillRule_ = FillRule::Alternate;
  QPointF current_;
  bool inPath_ = false;
  // A path of moves and straight lines alone is kept as the points of its
  // figures, each figure from a move on, with what a QPainterPath makes of
  // them (a move after a move takes its place, a line to the point it
  // starts from is none): its figures are given to the engine as they
  // would come from the QPainterPath. An arc makes it a QPainterPath.
  struct StraightPath {
    std::vector<QPointF> points;
    std::vector<std::size_t> starts;  // where each figure starts in `points`
    // Where figure `f` ends in `points`: where the next starts.
    std::size_t End(std::size_t f) const { return f + 1 < starts.size() ? starts[f + 1] : points.size(); }
    void Clear();
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
  };
  StraightPath straight_;
  StraightPath finishedStraight_;  // none while finishedPath_ has the path
  bool curved_ = false;             // the path being traced is path_
  QPainterPath path_;
  QPainterPath finishedPath_;
  std::vector<QPainterPath::Element> lines_;  // gathered, not yet stroked
  QPainterPath arc_;  // an arc's elements, made in memory kept from one to the next
  // A path's figures for FillFigures, in memory kept from one to the next.
  std::vector<QPointF> figurePoints_;
  std::vector<std::size_t> figureStarts_;
  std::vector<QPainterPath::Element> pathElements_;  // of the path being filled and outlined
};

// The opaque pixel of a colour value 0x00BBGGRR.
inline QRgb ToQRgb(Colour colour) {
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}

// QColor of a colour value 0x00BBGGRR.
inline QColor ToQColor(Colour colour) { return QColor(ToQRgb(colour)); }

// The top-left corner of the pixel of a logical point, in device-independent
// pixels of a picture at `pixelsPerUnit`.
QPointF LayerCorner(DevicePoint p, double pixelsPerUnit);
