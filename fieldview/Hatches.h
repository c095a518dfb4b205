#pragma once

#include <QRgb>
#include <Qt>
#include <array>
#include <optional>

// The 8 by 8 hatches of the brush styles a field draws with, as the raster
// engine lays them without smoothing: repeating every kSide pixels across
// and down from the picture's corner, its lines in the brush's colour and
// its gaps in the ground's where the background mode is opaque (else left
// as they were).
namespace Hatches {

inline constexpr int kSide = 8;
// Which pixels of a repeat are the hatch's lines, by row then column.
using Hatch = std::array<std::array<bool, kSide>, kSide>;

// The hatch of a brush style, taken from the engine filling a picture of
// two repeats with it; nothing for a style that is no hatch or does not
// repeat so.
const std::optional<Hatch>* HatchFor(Qt::BrushStyle style);

// Pixels [x0, x0 + length) of row y of the picture, the row's pixels at `row`.
inline void PutRun(QRgb* row, int y, int x0, int length, const Hatch& hatch, QRgb colour,
                   const std::optional<QRgb>& ground) {
  const auto& lines = hatch[static_cast<unsigned>(y) % kSide];
  const auto from = static_cast<unsigned>(x0);
  const auto to = from + static_cast<unsigned>(length);
  if (ground) {
    for (unsigned x = from; x < to; ++x) row[x] = lines[x % kSide] ? colour : *ground;
  } else {
    for (unsigned x = from; x < to; ++x) {
      if (lines[x % kSide]) row[x] = colour;
    }
  }
}

}  // namespace Hatches
