#pragma once

#include <QRgb>
#include <Qt>
#include <algorithm>
#include <array>
#include <cstddef>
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

// Pixels [x0, x0 + length) of row y of the picture, the row's pixels at
// `row`: on an opaque ground all of them in the ground's colour, then
// those of the hatch's lines (every kSide-th pixel from each line's first
// in the run) in the brush's.
inline void PutRun(QRgb* row, int y, int x0, int length, const Hatch& hatch, QRgb colour,
                   const std::optional<QRgb>& ground) {
  if (length <= 0) return;
  const auto& lines = hatch[static_cast<unsigned>(y) % kSide];
  if (ground) std::fill(row + x0, row + x0 + length, *ground);
  const int to = x0 + length;
  const auto phase = static_cast<int>(static_cast<unsigned>(x0) % kSide);
  for (int r = 0; r < kSide; ++r) {
    if (!lines[static_cast<std::size_t>(r)]) continue;
    for (int x = x0 + (r - phase + kSide) % kSide; x < to; x += kSide) row[x] = colour;
  }
}

}  // namespace Hatches
