/*
 * Converts one field object into the modify dialog's seven numeric rows and back again. FromThing
 * picks the labels by kind and copies the object's fields, or its shape object's values, into the
 * rows, adding the visible height to y and turning radians into degrees. The dialog edits the
 * rows, asks Refusal whether they can be taken, and calls WriteTo only when nothing is refused;
 * WriteTo reverses each conversion. CoupledRadius serves only the elliptical ring, scaling against
 * radii captured when the rows were filled.
 */
#include "fieldview/ModifyThingModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/Thing.h"
#include "field/TriangleThing.h"

namespace {

using Labels = ModifyThingModel::Labels;

// Each table holds a kind's seven labels, and an empty string hides its row, so a rectangle shows
// five rows and a circle three.
constexpr Labels kRectangleLabels = {"起点坐标X:", "起点坐标Y:", "宽度:", "高度:", "角度(度):", "", ""};
constexpr Labels kCircleLabels = {"圆心坐标X:", "圆心坐标Y:", "半径:", "", "", "", ""};
constexpr Labels kRingLabels = {"圆心坐标X:", "圆心坐标Y:", "外径:", "内径:", "", "", ""};
constexpr Labels kArcLabels = {"圆心坐标X:", "圆心坐标Y:", "外径:", "内径:", "起始角(度):", "结束角(度):", ""};
constexpr Labels kCurveLabels = {"第一点坐标X:", "第一点坐标Y:", "第二点坐标X:", "第二点坐标Y:",
                                 "第三点坐标X:", "第三点坐标Y:", "宽度:"};
constexpr Labels kEllipseLabels = {"圆心坐标X:", "圆心坐标Y:", "水平半径:", "垂直半径:", "角度(度):", "", ""};
constexpr Labels kTriangleLabels = {"顶点1 X:", "顶点1 Y:", "顶点2 X:", "顶点2 Y:", "顶点3 X:", "顶点3 Y:", ""};
constexpr Labels kEllipticalRingLabels = {"圆心坐标X:", "圆心坐标Y:", "水平外径:", "垂直外径:",
                                          "水平内径:", "垂直内径:", "角度(度):"};
constexpr Labels kRoundedRectLabels = {"中心坐标X:", "中心坐标Y:", "宽度:", "高度:", "圆角比例(%):", "角度(度):", ""};
// The dialog's own labels, left as they are for kinds no dialog creates.
constexpr Labels kTemplateLabels = kCurveLabels;

// The circle wall and every kind from THING_LIGHT to THING_BUMP inclusive share one label set and
// one branch in each of FromThing, Refusal and WriteTo.
bool IsCircleKind(std::int32_t kind) { return kind == THING_CIRCLE_WALL || (kind >= THING_LIGHT && kind <= THING_BUMP); }

// The rows of a kind; kinds no dialog creates keep the template.
const Labels& LabelsOf(std::int32_t kind) {
  switch (kind) {
    case THING_RECT_WALL:
    case THING_RECT_BAND:
      return kRectangleLabels;
    case THING_RING_BAND:
      return kRingLabels;
    case THING_ARC_BAND:
      return kArcLabels;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      return kCurveLabels;
    case THING_ELLIPSE_WALL:
    case THING_ELLIPSE_BAND:
      return kEllipseLabels;
    case THING_TRIANGLE_WALL:
    case THING_TRIANGLE_BAND:
      return kTriangleLabels;
    case THING_ELLIPTICAL_RING_BAND:
      return kEllipticalRingLabels;
    case THING_ROUNDED_RECT_WALL:
    case THING_ROUNDED_RECT_BAND:
      return kRoundedRectLabels;
    default:
      break;
  }
  // A kind matched neither here nor by IsCircleKind gets the curve labels as a template, and
  // FromThing leaves all its values at zero.
  return IsCircleKind(kind) ? kCircleLabels : kTemplateLabels;
}

// A stored 1.5708 radians shows as about 90 degrees, and 90 typed back is stored as about 1.5708.
float Degrees(float radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }
float Radians(float degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

// Both ends pass: 0 and 360 are accepted, while -0.5 and 360.5 are refused.
bool OutsideCircle(float degrees) { return degrees < 0.0f || degrees > 360.0f; }

double Distance(float x1, float y1, float x2, float y2) {
  return std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

template <class Shape>
Shape* ShapeOf(const CThing& thing) {
  // Null when the object holds no shape object or a different shape type, which is how FromThing
  // and WriteTo tell which shape they have.
  return dynamic_cast<Shape*>(thing.m_pShape.get());
}

}  // namespace

// Rows show the object's y plus yOffset, so a stored y of -100 with yOffset 300 shows as 200, and
// WriteTo subtracts 300 to store -100 again.
ModifyThingModel ModifyThingModel::FromThing(const CThing& thing, float yOffset) {
  ModifyThingModel m;
  m.kind_ = thing.m_kind;
  m.yOffset_ = yOffset;
  m.labels_ = LabelsOf(thing.m_kind);
  m.colour = thing.m_colour;
  Values& v = m.values;
  const std::int32_t kind = thing.m_kind;
  if (kind == THING_RECT_WALL || kind == THING_RECT_BAND) {
    v = {thing.m_x, thing.m_y + yOffset, thing.m_size1, thing.m_size2, Degrees(thing.m_angle1), 0, 0};
  } else if (IsCircleKind(kind)) {
    v = {thing.m_x, thing.m_y + yOffset, thing.m_size1, 0, 0, 0, 0};
  } else if (kind == THING_RING_BAND) {
    v = {thing.m_x, thing.m_y + yOffset, thing.m_size1, thing.m_size2, 0, 0, 0};
  } else if (kind == THING_ARC_BAND) {
    v = {thing.m_x, thing.m_y + yOffset, thing.m_size1, thing.m_size2, Degrees(thing.m_angle1),
         Degrees(thing.m_angle2), 0};
  } else if (kind == THING_CURVED_WALL || kind == THING_CURVED_BAND) {
    // The curve keeps its second and third points in the size and angle fields, so m_size2 and
    // m_angle2 get the y offset and m_angle1 is a plain coordinate, not converted to degrees.
    v = {thing.m_x,      thing.m_y + yOffset,      thing.m_size1, thing.m_size2 + yOffset,
         thing.m_angle1, thing.m_angle2 + yOffset, thing.m_width};
  } else if (kind == THING_ELLIPSE_WALL || kind == THING_ELLIPSE_BAND) {
    // Shape-backed kinds fill their rows only when the cast succeeds; otherwise hasShape_ stays
    // false and the rows stay zero.
    if (const auto* e = ShapeOf<Thing::CEllipseThing>(thing)) {
      m.hasShape_ = true;
      v = {e->Centre().x, e->Centre().y + yOffset, e->RadiusX(), e->RadiusY(), Degrees(e->Angle()), 0, 0};
    }
  } else if (kind == THING_TRIANGLE_WALL || kind == THING_TRIANGLE_BAND) {
    if (const auto* t = ShapeOf<Thing::CTriangleThing>(thing)) {
      m.hasShape_ = true;
      v = {t->Vertex(0).x, t->Vertex(0).y + yOffset, t->Vertex(1).x, t->Vertex(1).y + yOffset,
           t->Vertex(2).x, t->Vertex(2).y + yOffset, 0};
    }
  } else if (kind == THING_ELLIPTICAL_RING_BAND) {
    if (const auto* r = ShapeOf<Thing::CEllipticalRingThing>(thing)) {
      m.hasShape_ = true;
      m.innerX_ = r->InnerRadiusX();
      m.innerY_ = r->InnerRadiusY();
      m.outerX_ = r->OuterRadiusX();
      m.outerY_ = r->OuterRadiusY();
      v = {r->Centre().x, r->Centre().y + yOffset, m.outerX_, m.outerY_, m.innerX_, m.innerY_, Degrees(r->Angle())};
    }
  } else if (kind == THING_ROUNDED_RECT_WALL || kind == THING_ROUNDED_RECT_BAND) {
    if (const auto* r = ShapeOf<Thing::CRoundedRectangleThing>(thing)) {
      m.hasShape_ = true;
      v = {r->Centre().x, r->Centre().y + yOffset, r->Width(), r->Height(), r->Ratio() * 100.0f,
           Degrees(r->Angle()), 0};
    }
  }
  return m;
}

// Checks run in order and the first failure is returned, so a rectangle with both sides under 2
// reports only the width. Kinds not named here are never refused.
std::optional<std::string_view> ModifyThingModel::Refusal() const {
  using namespace ModifyRefusal;
  const Values& v = values;
  if (kind_ == THING_RECT_WALL || kind_ == THING_RECT_BAND) {
    if (v[2] < 2.0f) return kWidth;
    if (v[3] < 2.0f) return kHeight;
    if (OutsideCircle(v[4])) return kAngle;
  } else if (IsCircleKind(kind_)) {
    if (v[2] < 2.0f) return kRadius;
  } else if (kind_ == THING_RING_BAND || kind_ == THING_ARC_BAND) {
    // The gap is tested before the sign: 20 and 19 are refused as too close, while -5 and 10 pass
    // the gap test and are then refused as negative.
    if (std::fabs(v[2] - v[3]) < 2.0f) return kRadiusGap;
    // A negative radius would be stored as the inner one and draw a ring
    // that no longer matches its numbers.
    if (v[2] < 0.0f || v[3] < 0.0f) return kNegativeRadius;
    if (kind_ == THING_ARC_BAND && (OutsideCircle(v[4]) || OutsideCircle(v[5]))) return kAngle;
  } else if (kind_ == THING_CURVED_WALL || kind_ == THING_CURVED_BAND) {
    if (Distance(v[0], v[1], v[2], v[3]) < 2.0) return kPoints12;
    if (Distance(v[2], v[3], v[4], v[5]) < 2.0) return kPoints23;
    if (v[6] < 2.0f) return kCurveWidth;
  }
  return std::nullopt;
}

// The colour is written for every kind, including those whose rows were left at zero.
void ModifyThingModel::WriteTo(CThing& thing) const {
  const Values& v = values;
  const float o = yOffset_;
  const std::int32_t kind = kind_;
  if (kind == THING_RECT_WALL || kind == THING_RECT_BAND) {
    thing.m_x = v[0];
    thing.m_y = v[1] - o;
    thing.m_size1 = v[2];
    thing.m_size2 = v[3];
    thing.m_angle1 = Radians(v[4]);
  } else if (IsCircleKind(kind)) {
    thing.m_x = v[0];
    thing.m_y = v[1] - o;
    thing.m_size1 = v[2];
  } else if (kind == THING_RING_BAND || kind == THING_ARC_BAND) {
    thing.m_x = v[0];
    thing.m_y = v[1] - o;
    // The two radius rows may be typed in either order; the larger is stored as the outer m_size1
    // and the smaller as the inner m_size2.
    thing.m_size1 = std::max(v[2], v[3]);
    thing.m_size2 = std::min(v[2], v[3]);
    if (kind == THING_ARC_BAND) {
      thing.m_angle1 = Radians(v[4]);
      thing.m_angle2 = Radians(v[5]);
    }
  } else if (kind == THING_CURVED_WALL || kind == THING_CURVED_BAND) {
    thing.m_x = v[0];
    thing.m_y = v[1] - o;
    thing.m_size1 = v[2];
    thing.m_size2 = v[3] - o;
    thing.m_angle1 = v[4];
    thing.m_angle2 = v[5] - o;
    thing.m_width = v[6];
  } else if (hasShape_) {
    if (auto* e = ShapeOf<Thing::CEllipseThing>(thing)) {
      e->SetCentre(v[0], v[1] - o);
      e->SetRadii(v[2], v[3]);
      e->SetAngle(Radians(v[4]));
    } else if (auto* t = ShapeOf<Thing::CTriangleThing>(thing)) {
      for (int i = 0; i < 3; ++i) {
        // Rows 2i and 2i+1 hold vertex i's x and y, so vertex 2 takes rows 4 and 5.
        t->SetVertex(i, v[static_cast<std::size_t>(2 * i)], v[static_cast<std::size_t>(2 * i + 1)] - o);
      }
    } else if (auto* r = ShapeOf<Thing::CEllipticalRingThing>(thing)) {
      r->SetCentre(v[0], v[1] - o);
      r->SetRadii(v[4], v[5], v[2], v[3]);
      r->SetAngle(Radians(v[6]));
      r->Normalize();
    } else if (auto* q = ShapeOf<Thing::CRoundedRectangleThing>(thing)) {
      q->SetSize(v[2], v[3]);
      q->SetCentre(v[0], v[1] - o);
      // A percentage over 100 is capped, so 150 becomes a ratio of 1.0.
      q->SetRatio(std::min(v[4] / 100.0f, 1.0f));
      q->SetAngle(Radians(v[5]));
      q->Normalize();
    }
  }
  thing.m_colour = colour;
}

// Each radius row maps to its partner on the same ellipse, and the partner keeps the other
// ellipse's proportion: with inner radii 10 by 5, typing 30 into outer x (row 2) gives outer y = 5
// * 30 / 10 = 15.
std::optional<ModifyThingModel::CoupledRow> ModifyThingModel::CoupledRadius(int editedRow,
                                                                            const Values& current) const {
  if (kind_ != THING_ELLIPTICAL_RING_BAND || !hasShape_) return std::nullopt;
  int row = 0;
  float scale = 0.0f;
  float divisor = 0.0f;
  switch (editedRow) {
    case 2:  // outer x: outer y follows the inner ellipse's proportions
      row = 3, scale = innerY_, divisor = innerX_;
      break;
    case 3:  // outer y
      row = 2, scale = innerX_, divisor = innerY_;
      break;
    case 4:  // inner x: inner y follows the outer ellipse's proportions
      row = 5, scale = outerY_, divisor = outerX_;
      break;
    case 5:  // inner y
      row = 4, scale = outerX_, divisor = outerY_;
      break;
    default:
      return std::nullopt;
  }
  // A stored radius of zero would be a divisor, and an edited row holding NaN or infinity gives a
  // result that is not finite; both yield nothing.
  if (divisor == 0.0f) return std::nullopt;
  const float value = scale * (current[static_cast<std::size_t>(editedRow)] / divisor);
  if (!std::isfinite(value)) return std::nullopt;
  return CoupledRow{row, value};
}
