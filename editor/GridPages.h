#pragma once

#include <cstdint>
#include <vector>

#include "editor/GridGeometry.h"

// The printed grid on paper: the picture of the whole displayed group,
// scaled to the page's width but never past its size on the screen, and
// cut into pages between rows.
struct GridPages {
  double scale = 1;             // device pixels per logical pixel
  std::vector<GridRect> areas;  // the part of the picture on each page
};

// `screenScale` is the device pixels of one screen pixel (the printer's
// dots per inch / 96). A row taller than a page is cut where the page ends.
GridPages PaginateGrid(const GridRect& picture, std::int64_t rowHeight, double pageWidth, double pageHeight,
                       double screenScale);
