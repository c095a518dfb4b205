/*
 * Fits the picture to the page width without going past the screen scale, then cuts it into strips
 * of whole rows where a row fits: with a 500-pixel logical page and 60-pixel rows, each step is
 * 480. A missing or non-positive scale falls back to 1.
 */
#include "editor/GridPages.h"

#include <algorithm>
#include <cmath>

GridPages PaginateGrid(const GridRect& picture, std::int64_t rowHeight, double pageWidth, double pageHeight,
                       double screenScale) {
  GridPages pages;
  pages.scale = screenScale;
  if (picture.Width() > 0 && pageWidth > 0) pages.scale = std::min(screenScale, pageWidth / double(picture.Width()));
  if (!(pages.scale > 0)) pages.scale = 1;
  const auto logicalPage = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(pageHeight / pages.scale)));
  const std::int64_t step = rowHeight > 0 && logicalPage >= rowHeight ? logicalPage / rowHeight * rowHeight : logicalPage;
  // The empty check gives even an empty picture one page.
  for (std::int64_t top = picture.top; top < picture.bottom || pages.areas.empty(); top += step) {
    pages.areas.push_back({picture.left, top, picture.right, std::min(top + step, picture.bottom)});
  }
  return pages;
}
