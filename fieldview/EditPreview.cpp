// The outlines that follow the mouse while objects are created, moved and
// reshaped. Each is drawn over the field layer as it stood when the gesture
// began, so nothing has to be erased afterwards.
#include <algorithm>
#include <cmath>

#include "field/KindThing.h"
#include "field/ThingGeometry.h"
#include "fieldview/DeviceMath.h"
#include "fieldview/DrawingPrimitives.h"
#include "fieldview/EditGeometry.h"
#include "fieldview/FieldDrawing.h"
#include "fieldview/FieldEditController.h"
#include "fieldview/ThingHandles.h"

namespace {

// Measured in doubles, so the difference of two far-apart int32 coordinates cannot overflow;
// ToLogical then truncates the result to an int32.
std::int32_t DistanceUnits(DevicePoint a, DevicePoint b) {
  return ToLogical(std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
}

float Direction(DevicePoint from, DevicePoint to) {
  return DirectionAngle(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                        static_cast<float>(to.y));
}

void Circle(Painter& painter, DevicePoint centre, std::int32_t radius) { painter.Ellipse(BoxAround(centre, radius)); }

void Line(Painter& painter, DevicePoint from, DevicePoint to) {
  painter.MoveTo(from);
  painter.LineTo(to);
}

// A line from the centre towards p, `length` units long.
void RadialLine(Painter& painter, DevicePoint centre, DevicePoint p, std::int32_t length) {
  Line(painter, centre, PointOnCircle(centre, length, Direction(centre, p)));
}

// Relies on the kinds from THING_LIGHT to THING_BUMP being numbered in one unbroken run.
bool IsCircleKind(std::int32_t kind) { return kind == THING_CIRCLE_WALL || (kind >= THING_LIGHT && kind <= THING_BUMP); }

}  // namespace

void FieldEditController::DrawPreview(Painter& painter) const {
  // Every preview uses the black pen and an empty brush, so even the bands drawn through
  // StrokeAndFillPath show only as outlines.
  const SelectedTools tools(painter, SolidPen(kBlack), NullBrush());
  switch (mode_) {
    case EDIT_RUBBER_BAND:
      // The rubber band goes straight from anchor to mouse, whichever way round the corners lie.
      painter.Rectangle({anchor_.x, anchor_.y, mouse_.x, mouse_.y});
      return;
    case EDIT_MOVING:
      DrawMovePreview(painter);
      return;
    case EDIT_CREATING:
      if (stepCount_ > 0) DrawCreationPreview(painter);
      return;
    case EDIT_HANDLE_DRAG:
      DrawHandlePreview(painter);
      return;
    default:
      return;
  }
}

void FieldEditController::DrawCreationPreview(Painter& painter) const {
  const DevicePoint a = anchor_;
  const DevicePoint p = mouse_;
  switch (placeKind_) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      painter.Rectangle(NormalizeDragRect(a, p, viewport_.MinimumLength()));
      return;
    case THING_RING_BAND:
      // On the first step the ring shows as a circle of the radius kept in createScratch_[0];
      // after that, the mouse's distance gives the second radius.
      if (stepCount_ == 1) {
        Circle(painter, a, createScratch_[0]);
      } else {
        DrawRingBand(painter, createScratch_[0], DistanceUnits(a, p), a);
      }
      return;
    case THING_ARC_BAND:
      if (stepCount_ == 1) {
        Circle(painter, a, createScratch_[0]);
        Line(painter, a, p);
      } else {
        const std::int32_t d = DistanceUnits(a, p);
        // The band runs from createAngle_ to the mouse's direction, with the mouse's distance as
        // its inner radius, and the radial line stops at the smaller of the two radii.
        DrawArcBand(painter, createScratch_[0], d, createAngle_, Direction(a, p), a);
        RadialLine(painter, a, p, std::min(d, createScratch_[0]));
      }
      return;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND: {
      // createScratch_ holds the second point in its first two entries and the third point in the
      // next two.
      const DevicePoint second{createScratch_[0], createScratch_[1]};
      const DevicePoint third{createScratch_[2], createScratch_[3]};
      if (stepCount_ == 1) {
        Line(painter, a, second);
      } else if (stepCount_ == 2) {
        DrawSplineThroughThreePoints(painter, a, second, third);
      } else {
        // At the last step the width is the third point's distance from the mouse, as
        // ClampMinDeviceRadius leaves it, and a line shows that distance.
        const DevicePoint q = ClampMinDeviceRadius(p, third);
        DrawCurvedBand(painter, DistanceUnits(q, third), a, second, third);
        Line(painter, third, q);
      }
      return;
    }
    case THING_TRIANGLE_WALL:
    case THING_TRIANGLE_BAND: {
      // The apex lies halfway across at the anchor's y and the base lies at the mouse's y; the
      // fourth point repeats the apex to close the outline.
      const DevicePoint outline[4] = {{(a.x + p.x) / 2, a.y}, {a.x, p.y}, {p.x, p.y}, {(a.x + p.x) / 2, a.y}};
      painter.Polyline(outline);
      return;
    }
    default:
      if (IsCircleKind(placeKind_)) {
        Circle(painter, a, DistanceUnits(a, ClampMinDeviceRadius(p, a)));
      } else if (creating_ && creating_->m_pShape) {
        const Geometry::PointF f = viewport_.DeviceToField(p);
        creating_->m_pShape->DrawRubberBand(painter, f.x, f.y, viewport_.scale());
      }
      return;
  }
}

void FieldEditController::DrawMovePreview(Painter& painter) const {
  // The drag is taken in 64 bits so the difference of two int32 coordinates cannot overflow, and
  // Offset saturates each moved point.
  const std::int64_t dx = static_cast<std::int64_t>(mouse_.x) - anchor_.x;
  const std::int64_t dy = static_cast<std::int64_t>(mouse_.y) - anchor_.y;
  const FieldViewport& vp = viewport_;
  for (const CThing* thing : selection_) {
    // An object with a shape draws its own clone and is not shifted here by dx and dy.
    if (thing->m_pShape) {
      thing->m_pShape->DrawEditClone(painter, vp.scale());
      continue;
    }
    const DevicePoint anchor = Offset(vp.FieldToDevice(thing->m_x, thing->m_y), dx, dy);
    switch (thing->m_kind) {
      case THING_RECT_WALL:
      case THING_RECT_BAND:
        DrawRotatedRect(painter, vp.Length(thing->m_size1), vp.Length(thing->m_size2), thing->m_angle1, anchor);
        break;
      case THING_RING_BAND:
        DrawRingBand(painter, vp.Length(thing->m_size1), vp.Length(thing->m_size2), anchor);
        break;
      case THING_ARC_BAND:
        DrawArcBand(painter, vp.Length(thing->m_size1), vp.Length(thing->m_size2), thing->m_angle1, thing->m_angle2,
                    anchor);
        break;
      case THING_CURVED_WALL:
      case THING_CURVED_BAND:
        // All three points of a curved object move with the drag; the other kinds move only their
        // anchor, since their sizes are lengths.
        DrawCurvedBand(painter, vp.Length(thing->m_width), anchor,
                       Offset(vp.FieldToDevice(thing->m_size1, thing->m_size2), dx, dy),
                       Offset(vp.FieldToDevice(thing->m_angle1, thing->m_angle2), dx, dy));
        break;
      default:
        if (IsCircleKind(thing->m_kind)) Circle(painter, anchor, vp.Length(thing->m_size1));
        break;
    }
  }
}

void FieldEditController::DrawHandlePreview(Painter& painter) const {
  const CThing* thing = dragThing_;
  if (!thing) return;
  const FieldViewport& vp = viewport_;
  const DevicePoint p = mouse_;
  if (thing->m_pShape) {
    thing->m_pShape->DrawEditClone(painter, vp.scale());
    return;
  }
  const DevicePoint centre = vp.FieldToDevice(thing->m_x, thing->m_y);
  const int code = dragHandle_;
  switch (thing->m_kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND: {
      // The mouse is turned into field coordinates so the rectangle code can reshape the object,
      // and the result comes back to device units for drawing.
      const RectGeometry r = ResizeOrRotateRect({thing->m_x, thing->m_y, thing->m_size1, thing->m_size2, thing->m_angle1},
                                                vp.DeviceToField(p), code);
      DrawRotatedRect(painter, vp.Length(r.width), vp.Length(r.height), r.angle, vp.FieldToDevice(r.x, r.y));
      return;
    }
    case THING_RING_BAND: {
      const std::int32_t d = DistanceUnits(centre, p);
      // Handles numbered above HANDLE_CENTRE give the inner radius the mouse's distance and keep
      // the outer; any other handle does the reverse.
      const bool inner = code > HANDLE_CENTRE;
      DrawRingBand(painter, inner ? vp.Length(thing->m_size1) : d, inner ? d : vp.Length(thing->m_size2), centre);
      return;
    }
    case THING_ARC_BAND: {
      const float towards = Direction(centre, p);
      const std::int32_t d = DistanceUnits(centre, p);
      // The bits match those of ReleaseArcHandle: 2 the outer radius, 8 the inner, 1 the start
      // angle and 4 the end angle.
      const std::int32_t outer = (code & 2) ? d : vp.Length(thing->m_size1);
      const std::int32_t inner = (code & 8) ? d : vp.Length(thing->m_size2);
      DrawArcBand(painter, outer, inner, (code & 1) ? towards : thing->m_angle1, (code & 4) ? towards : thing->m_angle2,
                  centre);
      RadialLine(painter, centre, p, std::min(outer, inner));
      return;
    }
    case THING_CURVED_WALL:
    case THING_CURVED_BAND: {
      DevicePoint p1 = centre;
      DevicePoint p2 = vp.FieldToDevice(thing->m_size1, thing->m_size2);
      DevicePoint p3 = vp.FieldToDevice(thing->m_angle1, thing->m_angle2);
      std::int32_t width = vp.Length(thing->m_width);
      if (code & 1) p1 = p;
      if (code & 2) p2 = p;
      if (code & 4) p3 = p;
      // The width is the mouse's distance from the middle point, as ReleaseCurvedHandle measures
      // it.
      if (code & 8) width = DistanceUnits((code & 2) ? p : p2, p);
      DrawCurvedBand(painter, width, p1, p2, p3);
      return;
    }
    default:
      // A circle's radius follows the mouse's distance from the centre, after
      // ClampMinDeviceRadius.
      if (IsCircleKind(thing->m_kind)) Circle(painter, centre, DistanceUnits(centre, ClampMinDeviceRadius(p, centre)));
      return;
  }
}
