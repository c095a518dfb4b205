// Mouse editing: presses, moves, releases and the right button.
#include "fieldview/FieldEditController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "field/BezierThing.h"
#include "field/KindThing.h"
#include "field/ThingGeometry.h"
#include "fieldview/DeviceMath.h"
#include "fieldview/EditGeometry.h"
#include "field/TriangleThing.h"
#include "fieldview/ThingHandles.h"

namespace {

// Device distance below which ClampMinDeviceRadius treats the point as lying on the centre, since
// there is no direction to scale along.
constexpr float kTiny = 0.001f;
// Half the side, in field units, of the square around a shape's rotate handle within which
// CursorAt shows the cross.
constexpr float kRotateHandleReach = 2.0f;

bool IsShapeKind(std::int32_t kind) { return ShapeClassForKind(kind) != ThingShapeClass::None; }

bool IsCurvedKind(std::int32_t kind) { return kind == THING_CURVED_WALL || kind == THING_CURVED_BAND; }

// Circle walls and every kind numbered from THING_LIGHT to THING_BUMP are placed and resized by
// centre and radius.
bool IsCircleKind(std::int32_t kind) { return kind == THING_CIRCLE_WALL || (kind >= THING_LIGHT && kind <= THING_BUMP); }

// The empty object of a shape kind that the next placement fills; null for
// kinds whose shape comes with the placement (triangles) or have none.
std::unique_ptr<CThing> NewCreatingObject(std::int32_t kind) {
  switch (ShapeClassForKind(kind)) {
    case ThingShapeClass::Bezier:
      return NewBezierObject(kind);
    case ThingShapeClass::Ellipse:
      return NewEllipseObject(kind);
    case ThingShapeClass::EllipticalRing:
      return NewEllipticalRingObject(kind);
    case ThingShapeClass::RoundedRectangle:
      return NewRoundedRectangleObject(kind);
    default:
      return nullptr;
  }
}

// Maps a shape's handle cursor to the view's; Arrow falls through to the arrow cursor.
FieldCursor CursorOfShapeHandle(Thing::HandleCursor cursor) {
  switch (cursor) {
    case Thing::HandleCursor::SizeNESW:
      return FieldCursor::SizeNESW;
    case Thing::HandleCursor::SizeNWSE:
      return FieldCursor::SizeNWSE;
    case Thing::HandleCursor::SizeWE:
      return FieldCursor::SizeWE;
    case Thing::HandleCursor::SizeNS:
      return FieldCursor::SizeNS;
    case Thing::HandleCursor::Arrow:
      break;
  }
  return FieldCursor::Arrow;
}

}  // namespace

FieldEditController::FieldEditController(const FieldViewport& viewport, FieldEditHost& host)
    : viewport_(viewport), host_(host) {}

FieldEditController::~FieldEditController() = default;

// Resets the edit mode so no selection from the previously bound lists survives.
void FieldEditController::Bind(FieldObjectLists* field) {
  field_ = field;
  ResetEditMode();
}

// A kind with no shape class gets a null creating_, and its placement is then carried in
// createScratch_ and createAngle_ instead.
void FieldEditController::StartPlacing(std::int32_t kind) {
  mode_ = EDIT_CREATING;
  stepCount_ = 0;
  placeKind_ = kind;
  creating_ = NewCreatingObject(kind);
}

// Clears the selection, and a placeKind_ of -1 ends any placement; creating_ is left as it is.
void FieldEditController::ResetEditMode() {
  mode_ = EDIT_IDLE;
  stepCount_ = 0;
  placeKind_ = -1;
  selection_.clear();
}

void FieldEditController::EnterSimulation() { mode_ = EDIT_SIMULATION; }

// Returns to idle without touching the selection.
void FieldEditController::LeaveSimulation() {
  mode_ = EDIT_IDLE;
  stepCount_ = 0;
}

// Called once a finished shape has been moved out of creating_, so the next placement of the same
// kind starts empty.
void FieldEditController::ReplaceCreatingObject() { creating_ = NewCreatingObject(placeKind_); }

// Pushes p out along its direction from centre to the viewport's minimum length. Example: minimum
// 10, centre (0,0), p (3,4): d is 5, so the result is centre offset by ToLogical(6) and
// ToLogical(8). A point within kTiny of the centre goes straight to the right.
DevicePoint FieldEditController::ClampMinDeviceRadius(DevicePoint p, DevicePoint centre) const {
  const std::int32_t minimum = viewport_.MinimumLength();
  const double dx = static_cast<double>(p.x) - centre.x;
  const double dy = static_cast<double>(p.y) - centre.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d >= minimum) return p;
  if (d < kTiny) return {Offset(centre.x, minimum), centre.y};
  return {Offset(centre.x, ToLogical(dx * minimum / d)), Offset(centre.y, ToLogical(dy * minimum / d))};
}

// The first object containing the point wins, searching the lists in their stored order.
CThing* FieldEditController::ObjectAt(float x, float y) const {
  if (!field_) return nullptr;
  for (const ThingList& list : field_->lists) {
    for (const auto& thing : list) {
      if (PointInThing(*thing, x, y)) return thing.get();
    }
  }
  return nullptr;
}

// Adds the first object under the point that is not already selected, so with shift held repeated
// ctrl-clicks add objects stacked there one at a time.
bool FieldEditController::SelectObjectAt(float x, float y) {
  if (!field_) return false;
  for (const ThingList& list : field_->lists) {
    for (const auto& thing : list) {
      if (PointInThing(*thing, x, y) && std::ranges::find(selection_, thing.get()) == selection_.end()) {
        selection_.push_back(thing.get());
        return true;
      }
    }
  }
  return false;
}

void FieldEditController::EndGesture() {
  // Only moves and handle drags have edit clones to cancel; other modes are left as they are.
  if (mode_ != EDIT_MOVING && mode_ != EDIT_HANDLE_DRAG) return;
  for (CThing* thing : selection_) {
    if (thing->m_pShape) thing->m_pShape->CancelEdit();
  }
  mode_ = EDIT_IDLE;
  dragThing_ = nullptr;
}

void FieldEditController::RemoveFieldObject(CThing* thing) {
  if (!thing || !field_) return;
  // Ends any move or drag first so no selected shape keeps an edit clone.
  EndGesture();
  std::erase(selection_, thing);
  for (ThingList& list : field_->lists) {
    const auto it = std::ranges::find_if(list, [thing](const auto& held) { return held.get() == thing; });
    if (it != list.end()) {
      list.erase(it);
      return;
    }
  }
}

void FieldEditController::RemoveFieldObjects(std::span<CThing* const> things) {
  if (!field_) return;
  EndGesture();
  // A set of the removed pointers gives each object of each list one lookup.
  const std::unordered_set<const CThing*> gone(things.begin(), things.end());
  std::erase_if(selection_, [&gone](const CThing* thing) { return gone.contains(thing); });
  for (ThingList& list : field_->lists) {
    std::erase_if(list, [&gone](const auto& held) { return gone.contains(held.get()); });
  }
}

// ---- press -------------------------------------------------------------------

void FieldEditController::Press(DevicePoint p, MouseModifiers modifiers) {
  // Presses during simulation are ignored.
  if (mode_ == EDIT_SIMULATION) return;
  const Geometry::PointF f = ToField(p);
  // The field point is recorded even for a press outside the field.
  lastFieldPoint_ = f;
  if (!viewport_.InField(p)) return;
  if (mode_ == EDIT_CREATING) {
    // Multi-step placements advance on release, so a press after the first one is ignored until
    // the placement ends.
    if (stepCount_ != 0) return;
    stepCount_ = 1;
    anchor_ = p;
    mouse_ = p;
    createScratch_[0] = 0;
    createAngle_ = 0.0f;
    if (creating_ && creating_->m_pShape) {
      Thing::CKindThing& shape = *creating_->m_pShape;
      // Handle 0 makes the first release's increment call CreateStep with step 1.
      shape.m_handle = 0;
      shape.m_anchorX = f.x;
      shape.m_anchorY = f.y;
      shape.BeginCreate(f.x, f.y);
    }
    return;
  }
  // A press while moving, dragging or rubber-banding starts nothing new.
  if (mode_ == EDIT_IDLE) PressIdle(p, f, modifiers);
}

void FieldEditController::PressIdle(DevicePoint p, Geometry::PointF f, MouseModifiers modifiers) {
  // Order of precedence: a handle of a selected object, then the body of the selection, then a
  // ctrl-click selection, and otherwise a rubber band. FindThingHandle returns 0 for no handle.
  for (CThing* thing : selection_) {
    const int handle = FindThingHandle(*thing, f.x, f.y);
    if (handle == 0) continue;
    mode_ = EDIT_HANDLE_DRAG;
    dragHandle_ = handle;
    anchor_ = p;
    mouse_ = p;
    dragThing_ = thing;
    if (thing->m_pShape) thing->m_pShape->BeginEdit();
    return;
  }
  const bool onSelection =
      std::ranges::any_of(selection_, [f](const CThing* thing) { return PointInThing(*thing, f.x, f.y); });
  if (onSelection) {
    mode_ = EDIT_MOVING;
    anchor_ = p;
    mouse_ = p;
    for (CThing* thing : selection_) {
      if (thing->m_pShape) thing->m_pShape->BeginEdit();
    }
    return;
  }
  // Ctrl alone replaces the selection and ctrl with shift adds to it; when nothing is hit the code
  // falls into a rubber band with the selection already cleared.
  if (modifiers.ctrl) {
    if (!modifiers.shift) selection_.clear();
    if (SelectObjectAt(f.x, f.y)) {
      host_.RedrawAndPresent();
      return;
    }
  }
  mode_ = EDIT_RUBBER_BAND;
  anchor_ = p;
  mouse_ = p;
}

// ---- move --------------------------------------------------------------------

void FieldEditController::Move(DevicePoint p) {
  if (mode_ == EDIT_SIMULATION) return;
  const bool inField = viewport_.InField(p);
  if (inField) {
    const Geometry::PointF f = ToField(p);
    host_.ShowCoordinates(f.x, f.y + viewport_.visibleHeight());
  }
  // A placement counts as in progress only after its first press.
  const bool creating = mode_ == EDIT_CREATING && stepCount_ > 0;
  if (creating || mode_ == EDIT_MOVING || mode_ == EDIT_RUBBER_BAND || mode_ == EDIT_HANDLE_DRAG) {
    mouse_ = p;
    if (creating) UpdateCreation(p);
    if (mode_ == EDIT_MOVING) UpdateMove(p);
    if (mode_ == EDIT_HANDLE_DRAG) UpdateHandleDrag(p);
    host_.RedrawWithPreview();
    return;
  }
  // With no gesture, nothing is redrawn; only the frame is presented again.
  if (inField) host_.Present();
}

// createScratch_ slots by kind: rectangles use 0 and 2 for the two extents, rings and arcs use 0
// for the first radius, curved objects use 0 and 1 for the second point and 2 and 3 for the third.
void FieldEditController::UpdateCreation(DevicePoint p) {
  const DevicePoint a = anchor_;
  switch (placeKind_) {
    case THING_RECT_WALL:
    case THING_RECT_BAND: {
      const DeviceRect box = NormalizeDragRect(a, p, viewport_.MinimumLength());
      const std::int32_t xExtent = box.right - box.left;
      const std::int32_t yExtent = box.top - box.bottom;
      // The 64-bit product cannot overflow. When the drag runs with both deltas of one sign, the
      // extents stay in x, y order, otherwise they swap; for anchor (0,0) and p (30,-10) the
      // product is -300, so slot 0 gets the y extent.
      const bool sameSign = static_cast<std::int64_t>(p.x - a.x) * (p.y - a.y) >= 0;
      createScratch_[0] = sameSign ? xExtent : yExtent;
      createScratch_[2] = sameSign ? yExtent : xExtent;
      return;
    }
    case THING_RING_BAND:
    case THING_ARC_BAND:
      // Only the first step stores a radius; the second radius is read from the release point when
      // the object is built.
      if (stepCount_ == 1) {
        createScratch_[0] = ToLogical(std::hypot(static_cast<double>(p.x) - a.x, static_cast<double>(p.y) - a.y));
        if (placeKind_ == THING_ARC_BAND) {
          createAngle_ = DirectionAngle(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(p.x),
                                        static_cast<float>(p.y));
        }
      }
      return;
    case THING_CURVED_WALL:
    case THING_CURVED_BAND:
      // Each curve point is kept at least the minimum length from the one before it.
      if (stepCount_ == 1) {
        const DevicePoint q = ClampMinDeviceRadius(p, a);
        createScratch_[0] = q.x;
        createScratch_[1] = q.y;
      } else if (stepCount_ == 2) {
        const DevicePoint q = ClampMinDeviceRadius(p, {createScratch_[0], createScratch_[1]});
        createScratch_[2] = q.x;
        createScratch_[3] = q.y;
      }
      return;
    default:
      // Every other kind with a shape is dragged in place by the shape itself.
      if (creating_ && creating_->m_pShape) {
        const Geometry::PointF f = ToField(p);
        creating_->m_pShape->DragTo(f.x, f.y);
      }
      return;
  }
}

void FieldEditController::UpdateMove(DevicePoint p) {
  // A device delta times the viewport scale gives the field delta from the press point.
  const float dx = static_cast<float>(p.x - anchor_.x) * viewport_.scale();
  const float dy = static_cast<float>(p.y - anchor_.y) * viewport_.scale();
  for (CThing* thing : selection_) {
    if (!thing->m_pShape) continue;
    Thing::CKindThing* clone = thing->m_pShape->EditClone();
    if (!clone) clone = thing->m_pShape->BeginEdit();
    // Each clone is reset from the original before being offset, so the offset is from the press,
    // not added up over moves; objects without a shape stay put until release.
    clone->Derive().Assign(*thing->m_pShape);
    clone->Offset(dx, dy);
  }
}

void FieldEditController::UpdateHandleDrag(DevicePoint p) {
  if (!dragThing_ || !dragThing_->m_pShape) return;
  Thing::CKindThing* clone = dragThing_->m_pShape->EditClone();
  if (!clone) clone = dragThing_->m_pShape->BeginEdit();
  const Geometry::PointF f = ToField(p);
  clone->MoveHandle(dragHandle_, f.x, f.y);
}

// ---- release -----------------------------------------------------------------

void FieldEditController::Release(DevicePoint p, MouseModifiers modifiers) {
  switch (mode_) {
    case EDIT_CREATING:
      // Placement redraws on its own, so it skips the shared redraw below.
      if (stepCount_ > 0) ReleaseCreating(p);
      return;
    case EDIT_RUBBER_BAND:
      ReleaseRubberBand(p, modifiers);
      break;
    case EDIT_MOVING:
      ReleaseMove(p);
      break;
    case EDIT_HANDLE_DRAG:
      ReleaseHandleDrag(p);
      break;
    default:
      return;
  }
  host_.RedrawAndPresent();
}

void FieldEditController::ReleaseCreating(DevicePoint p) {
  // Brings the scratch values up to the release point first.
  Move(p);
  // Rings and arcs finish on their second release, rectangles on their first, curved objects on
  // their third.
  const bool twoStep = placeKind_ == THING_RING_BAND || placeKind_ == THING_ARC_BAND;
  if (twoStep && stepCount_ == 1) {
    stepCount_ = 2;
    return;
  }
  if ((placeKind_ == THING_RECT_WALL || placeKind_ == THING_RECT_BAND) && stepCount_ == 1) {
    createAngle_ = RectangleAngleForDrag(anchor_, p);
  }
  if (IsCurvedKind(placeKind_) && stepCount_ < 3) {
    ++stepCount_;
    return;
  }
  if (creating_ && creating_->m_pShape) {
    const Geometry::PointF f = ToField(ClampMinDeviceRadius(p, anchor_));
    Thing::CKindThing& shape = *creating_->m_pShape;
    ++shape.m_handle;
    shape.CreateStep(shape.m_handle, f.x, f.y);
    // The shape keeps taking steps until its CreateStep leaves m_handle negative.
    if (shape.m_handle >= 0) return;
  }
  stepCount_ = 0;
  std::unique_ptr<CThing> made = BuildCreatedObject(p);
  // Without a snapshot the made object is discarded rather than added.
  if (made && field_ && host_.PushSnapshot()) AddToField(*field_, std::move(made));
  host_.RedrawAndPresent();
}

std::unique_ptr<CThing> FieldEditController::BuildCreatedObject(DevicePoint p) {
  const std::int32_t kind = placeKind_;
  // Shape kinds other than triangles hand over creating_, which is replaced at once for the next
  // placement; a Bezier with fewer than two points yields nothing.
  if (IsShapeKind(kind) && kind != THING_TRIANGLE_WALL && kind != THING_TRIANGLE_BAND) {
    std::unique_ptr<CThing> made = std::move(creating_);
    ReplaceCreatingObject();
    if (!made || !made->m_pShape) return nullptr;
    if (const auto* bezier = dynamic_cast<const Thing::CBezierThing*>(made->m_pShape.get())) {
      if (bezier->PointsX().size() < 2) return nullptr;
    }
    return made;
  }

  auto made = NewThing(kind);
  const DevicePoint a = anchor_;
  const Geometry::PointF anchor = ToField(a);
  const float scale = viewport_.scale();
  if (kind == THING_RECT_WALL || kind == THING_RECT_BAND) {
    made->m_x = anchor.x;
    made->m_y = anchor.y;
    // Device extents become field sizes; with scale 0.5 an extent of 40 gives 20.
    made->m_size1 = static_cast<float>(createScratch_[0]) * scale;
    made->m_size2 = static_cast<float>(createScratch_[2]) * scale;
    made->m_angle1 = createAngle_;
  } else if (IsCircleKind(kind)) {
    const DevicePoint q = ClampMinDeviceRadius(p, a);
    made->m_x = anchor.x;
    made->m_y = anchor.y;
    made->m_size1 = static_cast<float>(std::hypot(q.x - a.x, q.y - a.y)) * scale;
  } else if (kind == THING_RING_BAND || kind == THING_ARC_BAND) {
    if (kind == THING_ARC_BAND) {
      made->m_angle1 = createAngle_;
      made->m_angle2 = DirectionAngle(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(p.x),
                                      static_cast<float>(p.y));
    }
    // The larger of the two radii becomes size1 and the smaller size2; if their gap is below
    // kMinimumSize, size1 is raised to size2 plus kMinimumSize.
    const std::int32_t d = ToLogical(std::hypot(static_cast<double>(p.x) - a.x, static_cast<double>(p.y) - a.y));
    const std::int32_t r0 = createScratch_[0];
    made->m_x = anchor.x;
    made->m_y = anchor.y;
    made->m_size1 = static_cast<float>(std::max(r0, d)) * scale;
    made->m_size2 = static_cast<float>(std::min(r0, d)) * scale;
    if (made->m_size1 - made->m_size2 < FieldViewport::kMinimumSize) {
      made->m_size1 = made->m_size2 + FieldViewport::kMinimumSize;
    }
  } else if (IsCurvedKind(kind)) {
    // A curved object keeps its second point in size1 and size2 and its third in angle1 and
    // angle2, in field coordinates; its width is the truncated device distance from the third
    // point to the clamped release point, times the scale.
    const DevicePoint p3{createScratch_[2], createScratch_[3]};
    const DevicePoint q = ClampMinDeviceRadius(p, p3);
    const Geometry::PointF second = ToField({createScratch_[0], createScratch_[1]});
    const Geometry::PointF third = ToField(p3);
    made->m_x = anchor.x;
    made->m_y = anchor.y;
    made->m_size1 = second.x;
    made->m_size2 = second.y;
    made->m_angle1 = third.x;
    made->m_angle2 = third.y;
    made->m_width = std::trunc(static_cast<float>(std::hypot(q.x - p3.x, q.y - p3.y))) * scale;
  } else if (kind == THING_TRIANGLE_WALL || kind == THING_TRIANGLE_BAND) {
    // The apex sits at the anchor's height midway across the base, and the base runs along the
    // release point's height between the two x values.
    const Geometry::PointF b = ToField(ClampMinDeviceRadius(p, a));
    const float x1 = std::min(anchor.x, b.x);
    const float x2 = std::max(anchor.x, b.x);
    auto triangle = std::make_unique<Thing::CTriangleThing>();
    triangle->SetVertex(0, (x1 + x2) / 2.0f, anchor.y);
    triangle->SetVertex(1, x1, b.y);
    triangle->SetVertex(2, x2, b.y);
    made->m_pShape = std::move(triangle);
  } else {
    return nullptr;
  }
  return made;
}

void FieldEditController::ReleaseRubberBand(DevicePoint p, MouseModifiers modifiers) {
  mode_ = EDIT_IDLE;
  const Geometry::PointF a = ToField(anchor_);
  const Geometry::PointF b = ToField(p);
  const float left = std::min(a.x, b.x);
  const float right = std::max(a.x, b.x);
  const float bottom = std::min(a.y, b.y);
  const float top = std::max(a.y, b.y);
  // Shift keeps the old selection and adds to it; the set stops an object being added twice.
  if (!modifiers.shift) selection_.clear();
  if (!field_) return;
  std::unordered_set<const CThing*> selected(selection_.begin(), selection_.end());
  for (const ThingList& list : field_->lists) {
    for (const auto& thing : list) {
      if (ThingInsideRect(*thing, left, top, right, bottom) && selected.insert(thing.get()).second) {
        selection_.push_back(thing.get());
      }
    }
  }
}

void FieldEditController::ReleaseMove(DevicePoint p) {
  // A refused snapshot cancels the move and restores every shape from before it.
  if (!host_.PushSnapshot()) {
    EndGesture();
    return;
  }
  mode_ = EDIT_IDLE;
  const std::int64_t dx = static_cast<std::int64_t>(p.x) - anchor_.x;
  const std::int64_t dy = static_cast<std::int64_t>(p.y) - anchor_.y;
  // Each anchor lands on a logical unit of the current zoom.
  const auto moved = [&](float x, float y) { return ToField(Offset(viewport_.FieldToDevice(x, y), dx, dy)); };
  // Brings the clones to the release point before they are committed.
  UpdateMove(p);
  for (CThing* thing : selection_) {
    if (thing->m_pShape) {
      thing->m_pShape->CommitEdit();
      continue;
    }
    const Geometry::PointF anchor = moved(thing->m_x, thing->m_y);
    thing->m_x = anchor.x;
    thing->m_y = anchor.y;
    // A curved object's second and third points live in its size and angle fields, so they move
    // with the anchor.
    if (IsCurvedKind(thing->m_kind)) {
      const Geometry::PointF second = moved(thing->m_size1, thing->m_size2);
      const Geometry::PointF third = moved(thing->m_angle1, thing->m_angle2);
      thing->m_size1 = second.x;
      thing->m_size2 = second.y;
      thing->m_angle1 = third.x;
      thing->m_angle2 = third.y;
    }
  }
}

void FieldEditController::ReleaseHandleDrag(DevicePoint p) {
  // As with a move, a refused snapshot cancels the whole drag.
  if (!host_.PushSnapshot()) {
    EndGesture();
    return;
  }
  mode_ = EDIT_IDLE;
  CThing* thing = dragThing_;
  if (!thing) return;
  const Geometry::PointF f = ToField(p);
  const Geometry::PointF centre{thing->m_x, thing->m_y};
  if (thing->m_pShape) {
    UpdateHandleDrag(p);
    thing->m_pShape->CommitEdit();
  } else if (thing->m_kind == THING_RECT_WALL || thing->m_kind == THING_RECT_BAND) {
    const RectGeometry r = ResizeOrRotateRect(
        {thing->m_x, thing->m_y, thing->m_size1, thing->m_size2, thing->m_angle1}, f, dragHandle_);
    thing->m_x = r.x;
    thing->m_y = r.y;
    // Neither side of a resized rectangle drops below kMinimumSize.
    thing->m_size1 = std::max(r.width, FieldViewport::kMinimumSize);
    thing->m_size2 = std::max(r.height, FieldViewport::kMinimumSize);
    thing->m_angle1 = r.angle;
  } else if (thing->m_kind == THING_RING_BAND) {
    // The last argument is true for handles numbered above HANDLE_CENTRE.
    ReleaseRingHandle(*thing, std::hypot(f.x - centre.x, f.y - centre.y), dragHandle_ > HANDLE_CENTRE);
  } else if (thing->m_kind == THING_ARC_BAND) {
    ReleaseArcHandle(*thing, dragHandle_, f);
  } else if (IsCurvedKind(thing->m_kind)) {
    ReleaseCurvedHandle(*thing, dragHandle_, f);
  } else if (IsCircleKind(thing->m_kind)) {
    // The new radius runs from the centre to the release point, held at least the minimum length
    // away.
    const Geometry::PointF q = ToField(ClampMinDeviceRadius(p, viewport_.FieldToDevice(centre.x, centre.y)));
    thing->m_size1 = std::hypot(q.x - centre.x, q.y - centre.y);
  }
  dragThing_ = nullptr;
}

// ---- right button and cursor ------------------------------------------------

void FieldEditController::RightPress(DevicePoint p) {
  if (mode_ == EDIT_SIMULATION) return;
  const bool bezier = placeKind_ == THING_BEZIER_WALL || placeKind_ == THING_BEZIER_BAND;
  // A right click while a Bezier's points are being placed marks its points done and moves
  // placement to step 2.
  if (mode_ == EDIT_CREATING && bezier && stepCount_ == 1 && creating_) {
    if (auto* shape = dynamic_cast<Thing::CBezierThing*>(creating_->m_pShape.get())) shape->SetPointsDone(true);
    stepCount_ = 2;
    return;
  }
  const Geometry::PointF f = ToField(p);
  CThing* thing = ObjectAt(f.x, f.y);
  // Any other right press opens the properties of the object under the pointer after a snapshot,
  // and then ends placement and clears the selection whether or not an object was there.
  if (thing && host_.PushSnapshot()) {
    const PropertyDialogResult result = host_.EditObjectProperties(*thing);
    if (result.accepted && result.deleteRequested) RemoveFieldObject(thing);
  }
  mode_ = EDIT_IDLE;
  placeKind_ = -1;
  stepCount_ = 0;
  selection_.clear();
  host_.RedrawAndPresent();
}

FieldCursor FieldEditController::CursorAt(DevicePoint p) const {
  // During moves and rubber bands the cursor is fixed; every mode other than idle gets the
  // default.
  switch (mode_) {
    case EDIT_MOVING:
      return FieldCursor::SizeAll;
    case EDIT_RUBBER_BAND:
      return FieldCursor::Cross;
    case EDIT_IDLE:
      break;
    default:
      return FieldCursor::Default;
  }
  const Geometry::PointF f = ToField(p);
  for (const CThing* thing : selection_) {
    const int handle = FindThingHandle(*thing, f.x, f.y);
    if (handle == 0) continue;
    if (thing->m_pShape) return CursorOfShapeHandle(thing->m_pShape->GetHandleCursor(handle));
    // Shape-less objects' handles map through their low five bits to a cursor.
    switch (handle & 31) {
      case 1:
      case 4:
        return FieldCursor::SizeWE;
      case 2:
      case 8:
        return FieldCursor::SizeNS;
      case 3:
      case 12:
        return FieldCursor::SizeNWSE;
      case 6:
      case 9:
        return FieldCursor::SizeNESW;
      case 16:
        return FieldCursor::Cross;
      default:
        break;
    }
    // Only the first selected object with a handle under the pointer decides; unmatched bits fall
    // through to the checks below.
    break;
  }
  for (const CThing* thing : selection_) {
    if (!thing->m_pShape) continue;
    const Geometry::PointD r = thing->m_pShape->GetRotateHandlePos();
    // The rotate handle counts as hit within kRotateHandleReach field units on each axis.
    if (std::fabs(r.x - f.x) <= kRotateHandleReach && std::fabs(r.y - f.y) <= kRotateHandleReach) {
      return FieldCursor::Cross;
    }
  }
  const bool onSelection =
      std::ranges::any_of(selection_, [f](const CThing* thing) { return PointInThing(*thing, f.x, f.y); });
  return onSelection ? FieldCursor::SizeAll : FieldCursor::Cross;
}
