#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/GridGeometry.h"

// The printed grid's pictures in the assets folder. The asset generator
// draws them at kGridImageScale times their logical size, so that they
// stay sharp on paper.
inline constexpr int kGridImageScale = 4;
// Kind icons and insertion marks are this many logical pixels square.
inline constexpr int kGridIconSize = 32;
// One icon file per block kind 0 to 71 (a call shows kind 58's), so that
// a window reads only the icons it shows.
inline std::string GridKindIconImage(std::int32_t kind) { return "grid/kind-" + std::to_string(kind) + ".png"; }
inline constexpr std::string_view kGridInsertAfterMark = "grid/insert-after.png";
inline constexpr std::string_view kGridInsertBeforeMark = "grid/insert-before.png";

constexpr std::string_view GridBoxImage(GridBoxShape shape) {
  switch (shape) {
    case GridBoxShape::StartEnd:
      return "grid/box-start-end.png";
    case GridBoxShape::IfLoop:
      return "grid/box-if-loop.png";
    case GridBoxShape::Sensor:
      return "grid/box-sensor.png";
    case GridBoxShape::Plain:
      break;
  }
  return "grid/box-plain.png";
}
