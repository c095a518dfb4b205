/*
 * Builds and caches the geometry that the tests on an object use. Rectangles get their four
 * corners, curved walls and bands get their ordered spline and band outline, and the circle kinds
 * get only a box. CThing::Outline compares the object's current kind and geometry numbers with
 * those the cached outline was built from. It rebuilds the outline only when they differ. Whenever
 * a number that goes into the box is not finite, the box becomes the whole plane.
 */
#include "field/ThingOutline.h"

#include <bit>
#include <cmath>

#include "field/Thing.h"
#include "field/ThingGeometry.h"

namespace {

// Kind 1 and kinds 3..15: the circle wall, the ring and arc bands, and every source kind.
bool IsCircleKind(std::int32_t kind) {
  return kind == THING_CIRCLE_WALL || (kind >= THING_RING_BAND && kind <= THING_BUMP);
}

void BuildCurved(const CThing& t, ThingOutline& outline) {
  outline.spline = Geometry::OrderedBandSpline(t.m_x, t.m_y, t.m_size1, t.m_size2, t.m_angle1, t.m_angle2);
  std::vector<float> xs, ys;
  Geometry::BuildCurvedBandOutline(outline.spline, t.m_width, xs, ys);
  std::vector<Geometry::PointF> points;
  for (std::size_t i = 0; i < xs.size(); ++i) points.push_back({xs[i], ys[i]});
  outline.closed = ClosedOutline(std::move(points));
  // The band's pieces and round joins reach at most its width from the spline.
  std::vector<Geometry::PointF> spline;
  for (int k = 0; k < Geometry::kSplinePoints; ++k) spline.push_back({outline.spline.x[k], outline.spline.y[k]});
  // A non-finite width or point would make the box meaningless, so the test covers the outline,
  // the spline and the width.
  const bool finite = AllFinite(outline.closed.Points()) && AllFinite(spline) && std::isfinite(t.m_width);
  // The outline's own box can miss the round joins, so the spline's box grown by |width| is added
  // to it.
  outline.box =
      finite ? Union(BoxOfPoints(outline.closed.Points()), Grown(BoxOfPoints(spline), std::fabs(t.m_width))) : kWholePlane;
}

// The numbers of the object as ThingOutline::source keeps them.
std::array<std::uint32_t, 8> OutlineSourceOf(const CThing& t) {
  // Storing bit patterns makes a NaN compare equal to itself, so an object holding NaN is not
  // rebuilt on every call; -0 and +0 count as different.
  return {static_cast<std::uint32_t>(t.m_kind), std::bit_cast<std::uint32_t>(t.m_x),
          std::bit_cast<std::uint32_t>(t.m_y),  std::bit_cast<std::uint32_t>(t.m_size1),
          std::bit_cast<std::uint32_t>(t.m_size2), std::bit_cast<std::uint32_t>(t.m_angle1),
          std::bit_cast<std::uint32_t>(t.m_angle2), std::bit_cast<std::uint32_t>(t.m_width)};
}

ThingOutline BuildThingOutline(const CThing& t) {
  ThingOutline outline;
  outline.source = OutlineSourceOf(t);
  switch (t.m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND: {
      const auto corners = GetThingRectCorners(t);
      outline.closed = ClosedOutline({corners.begin(), corners.end()});
      outline.box = AllFinite(corners) ? BoxOfPoints(corners) : kWholePlane;
      break;
    }
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      BuildCurved(t, outline);
      break;
    // Every other kind, including 16..31 apart from the curved ones and values outside 0..31, gets
    // no closed outline; only the circle kinds get a box.
    default:
      if (IsCircleKind(t.m_kind)) {
        // m_size1 is taken as the radius, with its sign dropped, around (m_x, m_y).
        const float r = std::fabs(t.m_size1);
        const FieldBox box{t.m_x - r, t.m_x + r, t.m_y - r, t.m_y + r};
        outline.box = IsFinite(box) ? box : kWholePlane;
      }
      break;
  }
  return outline;
}

}  // namespace

const ThingOutline& CThing::Outline() const {
  // The outline is built on the first call and rebuilt whenever any of the eight numbers has
  // changed since.
  if (!m_outline || m_outline->source != OutlineSourceOf(*this)) {
    m_outline = std::make_unique<ThingOutline>(BuildThingOutline(*this));
  }
  return *m_outline;
}
