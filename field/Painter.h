#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// What the field model draws with: integer device coordinates (logical
// units, y up). The caller chooses pen and brush; shapes only trace.
struct DevicePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// y up: top > bottom.
struct DeviceRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

enum class FillRule { Alternate, Winding };

using Colour = std::uint32_t;  // 0x00BBGGRR
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

// Lines, outlines and the edges of filled figures. A null pen draws nothing.
struct Pen {
  enum class Style { Solid, Null };
  Style style = Style::Solid;
  std::int32_t width = 1;  // logical units
  Colour colour = kBlack;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The inside of filled figures: one colour, a hatch of lines in the colour
// (its gaps show the background colour while the background mode is
// opaque), or nothing.
struct Brush {
  enum class Style { Null, Solid, Hatch };
  enum class Hatch { DiagonalCross, Cross, BackwardDiagonal };
  Style style = Style::Null;
  Hatch hatch = Hatch::DiagonalCross;
  Colour colour = kBlack;
  friend bool operator==(const Brush&, const Brush&) = default;
};

inline Pen SolidPen(Colour colour) { return {Pen::Style::Solid, 1, colour}; }
inline Pen NullPen() { return {Pen::Style::Null, 1, kBlack}; }
inline Brush SolidBrush(Colour colour) { return {Brush::Style::Solid, Brush::Hatch::DiagonalCross, colour}; }
inline Brush HatchBrush(Brush::Hatch hatch, Colour colour) { return {Brush::Style::Hatch, hatch, colour}; }
inline Brush NullBrush() { return {}; }

// How the pen meets what is already drawn: copied over it, or ANDed with
// its inverse (selection handles stay visible on any ground).
enum class RasterOp { CopyPen, MaskPenNot };

// Whether hatch gaps and text cells are filled with the (white) background.
enum class BackgroundMode { Opaque, Transparent };

// A picture the painter knows by number (icons, the robot's top view).
using ImageId = std::int32_t;

class Painter;

// Everything that decides how one piece of the picture (one field object)
// looks: the numbers it is drawn from, its style and the scale. Pieces of
// equal keys draw equal pictures.
struct PieceKey {
  std::array<std::uint32_t, 13> words{};
  friend bool operator==(const PieceKey&, const PieceKey&) = default;
};

// A piece that draws itself with a painter's calls. It chooses its own pen
// and brush and leaves the painter's other settings as it found them.
class Piece {
 public:
  virtual ~Piece() = default;
  virtual void Draw(Painter& painter) const = 0;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void MoveTo(DevicePoint p) = 0;
  virtual void LineTo(DevicePoint p) = 0;
  // A line from the current point to the arc's start, then the arc about
  // `centre`, counter-clockwise from `startDegrees` by `sweepDegrees`.
  virtual void ArcTo(DevicePoint centre, std::int32_t radius, double startDegrees, double sweepDegrees) = 0;
  virtual void Polyline(std::span<const DevicePoint> points) = 0;
  // Filled with the current fill rule.
  virtual void Polygon(std::span<const DevicePoint> points) = 0;
  virtual void Rectangle(const DeviceRect& rect) = 0;
  virtual void Ellipse(const DeviceRect& box) = 0;
  // Fills without the current pen and brush.
  virtual void FillSolidRect(const DeviceRect& rect, Colour colour) = 0;

  // Figures traced between BeginPath and EndPath form the path, which
  // StrokeAndFillPath then closes, draws and discards.
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  virtual void StrokeAndFillPath() = 0;

  // Each setter returns what was in force before. A new painter has a
  // black 1-unit pen, no brush, CopyPen, an opaque background, black text
  // and the alternate fill rule.
  virtual FillRule SetFillRule(FillRule rule) = 0;
  virtual Pen SetPen(const Pen& pen) = 0;
  virtual Brush SetBrush(const Brush& brush) = 0;
  virtual RasterOp SetRasterOp(RasterOp op) = 0;
  virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;
  virtual Colour SetTextColour(Colour colour) = 0;

  // One line of text (UTF-8) in the painter's font, its top-left corner at `at`.
  virtual void TextOut(DevicePoint at, std::string_view text) = 0;
  // One line of text centred both ways in the box.
  virtual void DrawCentredText(const DeviceRect& box, std::string_view text) = 0;
  // The height of a line of text, logical units.
  virtual std::int32_t TextHeight() = 0;

  // An icon at its own size, centred on the point.
  virtual void DrawIcon(ImageId image, DevicePoint centre) = 0;
  // A picture stretched into the box and ORed onto what is there, so that
  // its black ground leaves the ground below unchanged.
  virtual void StretchImageOr(ImageId image, const DeviceRect& box) = 0;

  // Draws the piece. A painter may keep what a piece drew and, when a piece
  // of the same key comes again, put that back instead of drawing it anew.
  virtual void DrawPiece(const PieceKey&, const Piece& piece) { piece.Draw(*this); }
  // How far the last piece drawn reached, in logical units (y up): a box
  // holding every pixel it drew (left > right when it drew none), or the
  // whole picture. Nothing when the painter does not know.
  struct Reach {
    bool everywhere = false;
    DeviceRect box;
  };
  virtual std::optional<Reach> LastPieceReach() const { return std::nullopt; }
};
