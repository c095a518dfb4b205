#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "field/Painter.h"

// What a piece draws, in whole pixels of a picture at `pixelsPerUnit`
// (logical points rounded to pixels as the field layer's painter rounds
// them, y down) and relative to the piece's first point. Two pieces of the
// same shape draw the same pixels, moved, wherever both lie whole within
// the picture: an outline drawn with the pen alone on the pixel grid, then
// boxes ANDed with the inverted ground (a selection with its handles).
// Anything else (a brush, text, pictures, raster operations on other
// figures) makes the piece one that must be drawn where it is.
//
// Given a painter to copy to, the shape hands it the calls of the outline
// (the pen's figures and the settings they are drawn with), not the boxes.
class PieceShape final : public Painter {
 public:
  struct Pixel {
    std::int64_t x = 0;
    std::int64_t y = 0;
  };
  // A box of pixels, both corners inside.
  struct PixelBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = -1;
    std::int64_t bottom = -1;
    bool empty() const { return left > right || top > bottom; }
  };
  // A box outline ANDed with the inverted ground in the pen's colour,
  // relative to the origin. Every piece of a large selection has a few:
  // 32 bits hold a box (the shape gives up on points farther out).
  struct Mask {
    struct Box {
      std::int32_t left = 0;
      std::int32_t top = 0;
      std::int32_t right = -1;
      std::int32_t bottom = -1;
    };
    Box outline;
    Colour colour = kBlack;
  };

  explicit PieceShape(double pixelsPerUnit, Painter* copyTo = nullptr) : k_(pixelsPerUnit), copyTo_(copyTo) {
    Clear();
  }
  // Ready for the next piece, in a new painter's state.
  void Clear();

  bool stampable() const { return stampable_ && placed_; }
  // The pixel of the first point, which the shape is relative to.
  Pixel origin() const { return origin_; }
  // Every pixel the piece may touch, relative to the origin.
  PixelBox extent() const;
  // The outline's calls as numbers, each packed into as few bytes as it
  // needs (most are small offsets): equal calls, equal outlines.
  std::vector<std::uint8_t> calls() const { return {calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(length_)}; }
  // The same bytes where they are kept, valid until the shape changes.
  std::span<const std::uint8_t> callBytes() const { return {calls_.data(), length_}; }
  // A hash of the numbers (worked out when first asked for).
  std::uint64_t hash() const;
  // The boxes, drawn after the outline in this order.
  const std::vector<Mask>& masks() const { return masks_; }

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

 private:
  // Whether a figure of the outline may come now (the pen alone, on the
  // ground as it is, before any box): false makes the piece unstampable.
  bool OutlineMayDraw();
  // Records a figure of points under `code`; true when it is to be copied on.
  bool Figure(std::int32_t code, std::span<const DevicePoint> points);
  void Word(std::int64_t word);
  // Several numbers at once (at most kMostWords).
  void Words(std::initializer_list<std::int64_t> words);
  static constexpr std::size_t kMostWords = 4;
  // The pixel of a logical point relative to the origin, noted in the outline's reach.
  void Point(DevicePoint p);
  Pixel PixelOf(DevicePoint p);
  void Reach(double x, double y);

  double k_;
  Painter* copyTo_;
  // Where the last LineTo went, and the length of the calls right after
  // it: a LineTo to the same pixel that follows at once draws nothing.
  Pixel lineEnd_;
  std::size_t lineEndCalls_ = 0;
  bool stampable_ = true;
  bool placed_ = false;  // the origin is known
  bool masked_ = false;  // a box came
  Pixel origin_;
  // The calls' bytes: the first length_ of a buffer grown in steps and
  // written through a pointer of its own, not byte by byte through the
  // vector's end.
  std::vector<std::uint8_t> calls_;
  std::size_t length_ = 0;
  mutable std::uint64_t hash_ = 0;
  mutable bool hashed_ = false;
  std::vector<Mask> masks_;
  // The outline's corners, absolute pixels.
  bool reached_ = false;
  double left_ = 0.0, top_ = 0.0, right_ = 0.0, bottom_ = 0.0;
  std::int64_t widestPen_ = 1;
  Pen pen_;
  Brush brush_;
  RasterOp rasterOp_ = RasterOp::CopyPen;
  FillRule fillRule_ = FillRule::Alternate;
  BackgroundMode background_ = BackgroundMode::Opaque;
  Colour textColour_ = kBlack;
};
