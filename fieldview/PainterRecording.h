#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "field/Painter.h"
#include "fieldview/PieceReach.h"

// A painter that keeps the calls it is given, to give them in the same
// order to another painter later (on another thread, or to several
// painters each drawing a part of one picture), and notes how far they
// reach as ReachPainter does. Pieces are recorded as the calls they make.
class PainterRecording final : public Painter {
 public:
  // `iconReach`: half the side of the largest icon, logical units.
  explicit PainterRecording(std::int32_t iconReach) : reach_(iconReach), iconReach_(iconReach) {}

  // Empty again, as new; its memory stays for the next calls.
  void Clear();
  std::int32_t iconReach() const { return iconReach_; }
  // The calls, in order. The painter is in a new painter's state, as the
  // recording began.
  void ReplayOn(Painter& painter) const;
  // How far the calls reach (ReachPainter::Reach).
  std::optional<DeviceRect> Reach() const { return reach_.Reach(); }
  // False when an answer the recording gave depended on the painter (the
  // height of text): then only the drawing itself can be repeated.
  bool Replayable() const { return replayable_; }
  // How much it holds, calls and their numbers: a measure of the work of replaying it.
  std::size_t Length() const { return calls_.size() + words_.size(); }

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
  enum class Code : std::uint8_t {
    MoveTo, LineTo, ArcTo, Polyline, Polygon, Rectangle, Ellipse, FillSolidRect, BeginPath, EndPath,
    StrokeAndFillPath, FillRule, Pen, Brush, RasterOp, Background, TextColour, TextOut, CentredText, Icon, Stretch,
  };
  // One call: its code and where its arguments start in `words_`.
  struct Call {
    Code code;
    std::uint32_t at;
  };

  void Put(Code code) { calls_.push_back({code, static_cast<std::uint32_t>(words_.size())}); }
  void Word(std::int32_t word) { words_.push_back(word); }
  void Point(DevicePoint p);
  void Rect(const DeviceRect& r);
  void Number(double value);
  void Text(std::string_view text);

  std::vector<Call> calls_;
  std::vector<std::int32_t> words_;
  std::vector<std::string> texts_;
  ReachPainter reach_;
  std::int32_t iconReach_;
  bool replayable_ = true;
};

// A piece of a batch, with the key that names what it draws when a
// picture of it may be kept (none: it is drawn each time).
struct BatchPiece {
  const Piece* piece = nullptr;
  const PieceKey* key = nullptr;
};

// A painter that can draw many pieces at once, sharing the work with
// other threads: each piece is drawn as it would be alone, in the given
// order. The reach of each is handed back.
class PieceBatchPainter {
 public:
  virtual ~PieceBatchPainter() = default;
  virtual void DrawPieces(std::span<const BatchPiece> pieces, std::int32_t iconReach,
                          std::span<std::optional<DeviceRect>> reaches) = 0;
};
