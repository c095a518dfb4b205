/*
 * Records painter calls as data so they can be replayed later on another painter. Each call keeps
 * a code and the position where its operands start in one flat vector of 32-bit words; text goes
 * into a separate list referenced by index, and a double takes two words. Every drawing call is
 * also passed on to reach_, a ReachPainter, and the setters return what it returns. ReplayOn walks
 * the calls in order and rebuilds each call's arguments from the word layout the recording methods
 * wrote, so a change on one side must be matched on the other.
 */
#include "fieldview/PainterRecording.h"

#include <bit>

namespace {

// Rebuilds a double from two words, low half first: 1.0 is stored as 0 and then 0x3FF00000.
double NumberAt(const std::int32_t* words) {
  const std::uint64_t bits =
      static_cast<std::uint32_t>(words[0]) | (std::uint64_t{static_cast<std::uint32_t>(words[1])} << 32);
  return std::bit_cast<double>(bits);
}

DevicePoint PointAt(const std::int32_t* words) { return {words[0], words[1]}; }

DeviceRect RectAt(const std::int32_t* words) { return {words[0], words[1], words[2], words[3]}; }

}  // namespace

// Starts a fresh ReachPainter with the same icon reach and makes the recording replayable again.
void PainterRecording::Clear() {
  calls_.clear();
  words_.clear();
  texts_.clear();
  reach_ = ReachPainter(iconReach_);
  replayable_ = true;
}

void PainterRecording::Point(DevicePoint p) {
  Word(p.x);
  Word(p.y);
}

void PainterRecording::Rect(const DeviceRect& r) {
  Word(r.left);
  Word(r.top);
  Word(r.right);
  Word(r.bottom);
}

// Splits the value's 64 bits into the low word and then the high word, the order NumberAt reads
// them.
void PainterRecording::Number(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Word(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
  Word(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

void PainterRecording::Text(std::string_view text) {
  // The word is the text's index in texts_, which ReplayOn uses to look the text up.
  Word(static_cast<std::int32_t>(texts_.size()));
  texts_.emplace_back(text);
}

void PainterRecording::MoveTo(DevicePoint p) {
  Put(Code::MoveTo);
  Point(p);
  reach_.MoveTo(p);
}

void PainterRecording::LineTo(DevicePoint p) {
  Put(Code::LineTo);
  Point(p);
  reach_.LineTo(p);
}

// Layout: centre x and y, radius, then start and sweep at two words each, seven words in all.
void PainterRecording::ArcTo(DevicePoint centre, std::int32_t radius, double startDegrees, double sweepDegrees) {
  Put(Code::ArcTo);
  Point(centre);
  Word(radius);
  Number(startDegrees);
  Number(sweepDegrees);
  reach_.ArcTo(centre, radius, startDegrees, sweepDegrees);
}

// The count word comes before the points, so three points take seven words.
void PainterRecording::Polyline(std::span<const DevicePoint> points) {
  Put(Code::Polyline);
  Word(static_cast<std::int32_t>(points.size()));
  for (const DevicePoint& p : points) Point(p);
  reach_.Polyline(points);
}

void PainterRecording::Polygon(std::span<const DevicePoint> points) {
  Put(Code::Polygon);
  Word(static_cast<std::int32_t>(points.size()));
  for (const DevicePoint& p : points) Point(p);
  reach_.Polygon(points);
}

void PainterRecording::Rectangle(const DeviceRect& rect) {
  Put(Code::Rectangle);
  Rect(rect);
  reach_.Rectangle(rect);
}

void PainterRecording::Ellipse(const DeviceRect& box) {
  Put(Code::Ellipse);
  Rect(box);
  reach_.Ellipse(box);
}

void PainterRecording::FillSolidRect(const DeviceRect& rect, Colour colour) {
  Put(Code::FillSolidRect);
  Rect(rect);
  Word(static_cast<std::int32_t>(colour));
  reach_.FillSolidRect(rect, colour);
}

// Path calls are recorded but not passed on to reach_.
void PainterRecording::BeginPath() { Put(Code::BeginPath); }
void PainterRecording::EndPath() { Put(Code::EndPath); }
void PainterRecording::StrokeAndFillPath() { Put(Code::StrokeAndFillPath); }

FillRule PainterRecording::SetFillRule(FillRule rule) {
  Put(Code::FillRule);
  Word(static_cast<std::int32_t>(rule));
  return reach_.SetFillRule(rule);
}

// Pen and brush take three words each, in field order, and are read back in the same order at
// replay.
Pen PainterRecording::SetPen(const Pen& pen) {
  Put(Code::Pen);
  Word(static_cast<std::int32_t>(pen.style));
  Word(pen.width);
  Word(static_cast<std::int32_t>(pen.colour));
  return reach_.SetPen(pen);
}

Brush PainterRecording::SetBrush(const Brush& brush) {
  Put(Code::Brush);
  Word(static_cast<std::int32_t>(brush.style));
  Word(static_cast<std::int32_t>(brush.hatch));
  Word(static_cast<std::int32_t>(brush.colour));
  return reach_.SetBrush(brush);
}

RasterOp PainterRecording::SetRasterOp(RasterOp op) {
  Put(Code::RasterOp);
  Word(static_cast<std::int32_t>(op));
  return reach_.SetRasterOp(op);
}

BackgroundMode PainterRecording::SetBackgroundMode(BackgroundMode mode) {
  Put(Code::Background);
  Word(static_cast<std::int32_t>(mode));
  return reach_.SetBackgroundMode(mode);
}

Colour PainterRecording::SetTextColour(Colour colour) {
  Put(Code::TextColour);
  Word(static_cast<std::int32_t>(colour));
  return reach_.SetTextColour(colour);
}

void PainterRecording::TextOut(DevicePoint at, std::string_view text) {
  Put(Code::TextOut);
  Point(at);
  Text(text);
  reach_.TextOut(at, text);
}

void PainterRecording::DrawCentredText(const DeviceRect& box, std::string_view text) {
  Put(Code::CentredText);
  Rect(box);
  Text(text);
  reach_.DrawCentredText(box, text);
}

// The answer comes from reach_ and is not recorded, so the recording is marked not replayable.
std::int32_t PainterRecording::TextHeight() {
  replayable_ = false;
  return reach_.TextHeight();
}

void PainterRecording::DrawIcon(ImageId image, DevicePoint centre) {
  Put(Code::Icon);
  Word(image);
  Point(centre);
  reach_.DrawIcon(image, centre);
}

void PainterRecording::StretchImageOr(ImageId image, const DeviceRect& box) {
  Put(Code::Stretch);
  Word(image);
  Rect(box);
  reach_.StretchImageOr(image, box);
}

void PainterRecording::ReplayOn(Painter& painter) const {
  // Reused across polyline and polygon calls and cleared for each one.
  std::vector<DevicePoint> points;
  for (const Call& call : calls_) {
    // w points at this call's first operand word in words_.
    const std::int32_t* w = words_.data() + call.at;
    switch (call.code) {
      case Code::MoveTo:
        painter.MoveTo(PointAt(w));
        break;
      case Code::LineTo:
        painter.LineTo(PointAt(w));
        break;
      case Code::ArcTo:
        // Words 3-4 and 5-6 hold the two doubles, after the centre (0-1) and the radius (2).
        painter.ArcTo(PointAt(w), w[2], NumberAt(w + 3), NumberAt(w + 5));
        break;
      case Code::Polyline:
      case Code::Polygon:
        points.clear();
        // Point i starts at word 1 + 2i, after the count in word 0.
        for (std::int32_t i = 0; i < w[0]; ++i) points.push_back(PointAt(w + 1 + 2 * i));
        if (call.code == Code::Polyline) {
          painter.Polyline(points);
        } else {
          painter.Polygon(points);
        }
        break;
      case Code::Rectangle:
        painter.Rectangle(RectAt(w));
        break;
      case Code::Ellipse:
        painter.Ellipse(RectAt(w));
        break;
      case Code::FillSolidRect:
        painter.FillSolidRect(RectAt(w), static_cast<Colour>(w[4]));
        break;
      case Code::BeginPath:
        painter.BeginPath();
        break;
      case Code::EndPath:
        painter.EndPath();
        break;
      case Code::StrokeAndFillPath:
        painter.StrokeAndFillPath();
        break;
      case Code::FillRule:
        painter.SetFillRule(static_cast<FillRule>(w[0]));
        break;
      case Code::Pen:
        painter.SetPen({static_cast<Pen::Style>(w[0]), w[1], static_cast<Colour>(w[2])});
        break;
      case Code::Brush:
        painter.SetBrush({static_cast<Brush::Style>(w[0]), static_cast<Brush::Hatch>(w[1]), static_cast<Colour>(w[2])});
        break;
      case Code::RasterOp:
        painter.SetRasterOp(static_cast<RasterOp>(w[0]));
        break;
      case Code::Background:
        painter.SetBackgroundMode(static_cast<BackgroundMode>(w[0]));
        break;
      case Code::TextColour:
        painter.SetTextColour(static_cast<Colour>(w[0]));
        break;
      case Code::TextOut:
        // Word 2 is the text index, after the point's two words; for centred text it is word 4,
        // after the rectangle.
        painter.TextOut(PointAt(w), texts_[static_cast<std::size_t>(w[2])]);
        break;
      case Code::CentredText:
        painter.DrawCentredText(RectAt(w), texts_[static_cast<std::size_t>(w[4])]);
        break;
      case Code::Icon:
        // The image id is word 0, with the point or rectangle following from word 1.
        painter.DrawIcon(w[0], PointAt(w + 1));
        break;
      case Code::Stretch:
        painter.StretchImageOr(w[0], RectAt(w + 1));
        break;
    }
  }
}
