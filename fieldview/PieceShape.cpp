#include "fieldview/PieceShape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "field/IntConvert.h"

namespace {

// Farther from the picture's corner than this a piece is drawn where it is.
constexpr double kFarthestPixel = 1'000'000.0;
// Pixels around the outline's corners for its pen and the rasteriser's rounding.
constexpr std::int64_t kOutlineMargin = 4;
// The hash of the numbers' bytes, eight at a time, once the piece is
// traced: a multiplication for every number as it came held up each
// point of an outline of hundreds.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 0x9E3779B97F4A7C15ull;

enum class Code : std::int32_t {
  MoveTo = 1, LineTo, ArcTo, Polyline, Polygon, Rectangle, Ellipse, BeginPath, EndPath, StrokeAndFillPath,
  FillRule, Pen, Brush, RasterOp, Background, TextColour,
};

std::int64_t PenPixels(const Pen& pen, double k) {
  return static_cast<std::int64_t>(std::max(1.0, std::round(pen.width * k)));
}

}  // namespace

void PieceShape::Clear() {
  stampable_ = true;
  placed_ = false;
  masked_ = false;
  origin_ = {};
  length_ = 0;
  lineEndCalls_ = 0;
  hashed_ = false;
  masks_.clear();
  reached_ = false;
  widestPen_ = 1;
  pen_ = Pen();
  brush_ = Brush();
  rasterOp_ = RasterOp::CopyPen;
  fillRule_ = FillRule::Alternate;
  background_ = BackgroundMode::Opaque;
  textColour_ = kBlack;
}

PieceShape::PixelBox PieceShape::extent() const {
  PixelBox box;
  if (reached_) {
    const std::int64_t margin = kOutlineMargin + widestPen_;
    box = {static_cast<std::int64_t>(std::floor(left_)) - margin - origin_.x,
           static_cast<std::int64_t>(std::floor(top_)) - margin - origin_.y,
           static_cast<std::int64_t>(std::ceil(right_)) + margin - origin_.x,
           static_cast<std::int64_t>(std::ceil(bottom_)) + margin - origin_.y};
  }
  for (const Mask& mask : masks_) {
    const PixelBox o{mask.outline.left, mask.outline.top, mask.outline.right, mask.outline.bottom};
    box = box.empty() ? o
                      : PixelBox{std::min(box.left, o.left), std::min(box.top, o.top), std::max(box.right, o.right),
                                 std::max(box.bottom, o.bottom)};
  }
  return box;
}

bool PieceShape::OutlineMayDraw() {
  if (rasterOp_ != RasterOp::CopyPen || masked_ || brush_.style != Brush::Style::Null) stampable_ = false;
  return stampable_;
}

std::uint64_t PieceShape::hash() const {
  if (hashed_) return hash_;
  std::uint64_t h = kHashStart ^ length_;
  const std::uint8_t* bytes = calls_.data();
  std::size_t left = length_;
  for (; left >= 8; left -= 8, bytes += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, bytes, 8);
    h = (h ^ chunk) * kHashPrime;
    h ^= h >> 29;
  }
  if (left > 0) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, bytes, left);
    h = (h ^ chunk) * kHashPrime;
  }
  // The top bits pick a part of the stamps: every byte reaches them.
  h ^= h >> 32;
  h *= kHashPrime;
  h ^= h >> 29;
  hash_ = h;
  hashed_ = true;
  return h;
}

void PieceShape::Word(std::int64_t word) { Words({word}); }

void PieceShape::Words(std::initializer_list<std::int64_t> words) {
  assert(words.size() <= kMostWords);
  hashed_ = false;
  constexpr std::size_t kMostBytes = kMostWords * 5;
  if (calls_.size() - length_ < kMostBytes) calls_.resize(std::max<std::size_t>(256, calls_.size() * 2));
  std::uint8_t* const start = calls_.data() + length_;
  std::uint8_t* out = start;
  for (const std::int64_t word : words) {
    const auto value = static_cast<std::int32_t>(word);
    // Zigzag (small negatives become small too), then seven bits a byte,
    // the high bit telling that more follow: one byte for most numbers.
    auto bits = (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
    while (bits >= 0x80) {
      *out++ = static_cast<std::uint8_t>(bits | 0x80);
      bits >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(bits);
  }
  length_ += static_cast<std::size_t>(out - start);
}

PieceShape::Pixel PieceShape::PixelOf(DevicePoint p) {
  // As the field layer's painter finds the pixel of a point.
  // Rounded halves away from zero (std::round): the truncation of the
  // carried value, whose whole part is within the farthest pixel when the
  // carried value lies less than a pixel beyond it.
  const double x = Geometry::CarryHalfAway(p.x * k_);
  const double y = Geometry::CarryHalfAway(-static_cast<double>(p.y) * k_);
  if (!(std::fabs(x) < kFarthestPixel + 1.0 && std::fabs(y) < kFarthestPixel + 1.0)) {
    stampable_ = false;
    return {};
  }
  const Pixel pixel{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
  if (!placed_) {
    origin_ = pixel;
    placed_ = true;
  }
  return pixel;
}

void PieceShape::Reach(double x, double y) {
  if (!reached_) {
    left_ = right_ = x;
    top_ = bottom_ = y;
    reached_ = true;
    return;
  }
  left_ = std::min(left_, x);
  right_ = std::max(right_, x);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
}

void PieceShape::Point(DevicePoint p) {
  const Pixel pixel = PixelOf(p);
  Reach(static_cast<double>(pixel.x), static_cast<double>(pixel.y));
  Words({pixel.x - origin_.x, pixel.y - origin_.y});
}

void PieceShape::MoveTo(DevicePoint p) {
  if (!OutlineMayDraw()) return;
  Word(static_cast<std::int32_t>(Code::MoveTo));
  Point(p);
  if (copyTo_) copyTo_->MoveTo(p);
}

void PieceShape::LineTo(DevicePoint p) {
  if (!OutlineMayDraw()) return;
  if (copyTo_) copyTo_->LineTo(p);
  // A line on to the pixel the last line ended on, with nothing between,
  // adds nothing to the painter's path (a path drops a point equal to its
  // last): left out, as an outline sampled finely repeats most pixels.
  const Pixel pixel = PixelOf(p);
  if (lineEndCalls_ == length_ && lineEndCalls_ > 0 && pixel.x == lineEnd_.x && pixel.y == lineEnd_.y) return;
  Reach(static_cast<double>(pixel.x), static_cast<double>(pixel.y));
  Words({static_cast<std::int32_t>(Code::LineTo), pixel.x - origin_.x, pixel.y - origin_.y});
  lineEnd_ = pixel;
  lineEndCalls_ = length_;
}

void PieceShape::ArcTo(DevicePoint centre, std::int32_t radius, double startDegrees, double sweepDegrees) {
  if (!OutlineMayDraw()) return;
  Word(static_cast<std::int32_t>(Code::ArcTo));
  Point(centre);
  Word(radius);
  for (const double angle : {startDegrees, sweepDegrees}) {
    const auto bits = std::bit_cast<std::uint64_t>(angle);
    Word(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    Word(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
  }
  // The arc's box about the centre of the centre's pixel.
  const Pixel c = PixelOf(centre);
  const double r = radius * k_;
  if (!(std::fabs(r) <= kFarthestPixel)) {
    stampable_ = false;
    return;
  }
  Reach(static_cast<double>(c.x) + 0.5 - r, static_cast<double>(c.y) + 0.5 - r);
  Reach(static_cast<double>(c.x) + 0.5 + r, static_cast<double>(c.y) + 0.5 + r);
  if (copyTo_) copyTo_->ArcTo(centre, radius, startDegrees, sweepDegrees);
}

bool PieceShape::Figure(std::int32_t code, std::span<const DevicePoint> points) {
  if (!OutlineMayDraw()) return false;
  Words({code, static_cast<std::int64_t>(points.size())});
  for (const DevicePoint& p : points) Point(p);
  return copyTo_ != nullptr;
}

void PieceShape::Polyline(std::span<const DevicePoint> points) {
  if (Figure(static_cast<std::int32_t>(Code::Polyline), points)) copyTo_->Polyline(points);
}

void PieceShape::Polygon(std::span<const DevicePoint> points) {
  if (Figure(static_cast<std::int32_t>(Code::Polygon), points)) copyTo_->Polygon(points);
}

void PieceShape::Rectangle(const DeviceRect& rect) {
  if (rasterOp_ != RasterOp::MaskPenNot) {
    if (!OutlineMayDraw()) return;
    Word(static_cast<std::int32_t>(Code::Rectangle));
    Point({rect.left, rect.top});
    Point({rect.right, rect.bottom});
    if (copyTo_) copyTo_->Rectangle(rect);
    return;
  }
  // A box ANDed with the inverted ground: a one-pixel outline through the
  // columns and rows one past the box's last, each pixel once.
  const Pixel a = PixelOf({rect.left, rect.top});
  const Pixel b = PixelOf({rect.right, rect.bottom});
  const PixelBox box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (brush_.style != Brush::Style::Null || pen_.style != Pen::Style::Solid || PenPixels(pen_, k_) != 1 ||
      box.right - box.left < 1) {
    stampable_ = false;
  }
  if (!stampable_) return;
  masked_ = true;
  const auto relative = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
  const Mask::Box outline{relative(box.left - origin_.x), relative(box.top - origin_.y),
                          relative(box.right + 1 - origin_.x), relative(box.bottom + 1 - origin_.y)};
  masks_.push_back({outline, pen_.colour});
}

void PieceShape::Ellipse(const DeviceRect& box) {
  if (!OutlineMayDraw()) return;
  Word(static_cast<std::int32_t>(Code::Ellipse));
  Point({box.left, box.top});
  Point({box.right, box.bottom});
  if (copyTo_) copyTo_->Ellipse(box);
}

void PieceShape::FillSolidRect(const DeviceRect&, Colour) { stampable_ = false; }

void PieceShape::BeginPath() {
  if (!OutlineMayDraw()) return;
  Word(static_cast<std::int32_t>(Code::BeginPath));
  if (copyTo_) copyTo_->BeginPath();
}

void PieceShape::EndPath() {
  if (!OutlineMayDraw()) return;
  Word(static_cast<std::int32_t>(Code::EndPath));
  if (copyTo_) copyTo_->EndPath();
}

void PieceShape::StrokeAndFillPath() {
  if (!OutlineMayDraw()) return;
  Word(static_cast<std::int32_t>(Code::StrokeAndFillPath));
  if (copyTo_) copyTo_->StrokeAndFillPath();
}

FillRule PieceShape::SetFillRule(FillRule rule) {
  Word(static_cast<std::int32_t>(Code::FillRule));
  Word(static_cast<std::int32_t>(rule));
  if (copyTo_) copyTo_->SetFillRule(rule);
  return std::exchange(fillRule_, rule);
}

Pen PieceShape::SetPen(const Pen& pen) {
  Words({static_cast<std::int32_t>(Code::Pen), static_cast<std::int32_t>(pen.style), pen.width,
         static_cast<std::int64_t>(pen.colour)});
  if (pen.style != Pen::Style::Null) widestPen_ = std::max(widestPen_, PenPixels(pen, k_));
  if (copyTo_) copyTo_->SetPen(pen);
  return std::exchange(pen_, pen);
}

Brush PieceShape::SetBrush(const Brush& brush) {
  Words({static_cast<std::int32_t>(Code::Brush), static_cast<std::int32_t>(brush.style),
         static_cast<std::int32_t>(brush.hatch), static_cast<std::int64_t>(brush.colour)});
  if (copyTo_) copyTo_->SetBrush(brush);
  return std::exchange(brush_, brush);
}

// The boxes' raster operation is the shape's own: the painter copied to
// draws the outline as it is.
RasterOp PieceShape::SetRasterOp(RasterOp op) {
  Words({static_cast<std::int32_t>(Code::RasterOp), static_cast<std::int32_t>(op)});
  return std::exchange(rasterOp_, op);
}

BackgroundMode PieceShape::SetBackgroundMode(BackgroundMode mode) {
  Word(static_cast<std::int32_t>(Code::Background));
  Word(static_cast<std::int32_t>(mode));
  if (copyTo_) copyTo_->SetBackgroundMode(mode);
  return std::exchange(background_, mode);
}

Colour PieceShape::SetTextColour(Colour colour) {
  Word(static_cast<std::int32_t>(Code::TextColour));
  Word(static_cast<std::int64_t>(colour));
  if (copyTo_) copyTo_->SetTextColour(colour);
  return std::exchange(textColour_, colour);
}

void PieceShape::TextOut(DevicePoint, std::string_view) { stampable_ = false; }
void PieceShape::DrawCentredText(const DeviceRect&, std::string_view) { stampable_ = false; }

std::int32_t PieceShape::TextHeight() {
  stampable_ = false;
  return 1;
}

void PieceShape::DrawIcon(ImageId, DevicePoint) { stampable_ = false; }
void PieceShape::StretchImageOr(ImageId, const DeviceRect&) { stampable_ = false; }
