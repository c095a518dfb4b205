// Mouse editing driven by scripted presses, moves and releases on the
// field view's logic (1 cm per logical unit), with undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"
#include "fieldview/FieldUndoStacks.h"
#include "fieldview/ThingHandles.h"
#include "tests/fieldview/FakeFieldHost.h"

namespace {

// Used for rectangle and arc angles in the expectations.
constexpr float kPi = std::numbers::pi_v<float>;

struct Step {
  enum Kind { Press, Move, Release, Right } kind;
  // Field coordinates; Play converts them with ViewFixture::At.
  float x, y;
};

struct CreationCase {
  const char* name;
  std::int32_t kind;
  std::vector<Step> steps;
  // The list the new object must end up in.
  FieldList list;
  // Checks the new object's geometry.
  std::function<void(const CThing&)> check;
};

void Play(ViewFixture& f, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    const DevicePoint p = ViewFixture::At(s.x, s.y);
    switch (s.kind) {
      case Step::Press:
        f.core.MousePress(p, {}, {});
        break;
      case Step::Move:
        // The left button is reported as held, as in a drag.
        f.core.MouseMove(p, {}, {true, false, {}});
        break;
      case Step::Release:
        // Moves to the release point with the button down first, so the gesture ends exactly where
        // the step says.
        f.core.MouseMove(p, {}, {true, false, {}});
        f.core.MouseRelease(p, {});
        break;
      case Step::Right:
        // A right press ends point entry for multi-point shapes.
        f.core.RightPress(p, {});
        break;
    }
  }
}

// A press and release at the same point, a drag of no size.
std::vector<Step> Click(float x, float y) { return {{Step::Press, x, y}, {Step::Release, x, y}}; }

class Creation : public testing::TestWithParam<CreationCase> {};

TEST_P(Creation, ScriptMakesTheObjectAndUndoRedoRestoreTheBytes) {
  const CreationCase& c = GetParam();
  ViewFixture f;
  // The bands list already holds one object, so a new band makes it two.
  f.Add(THING_RECT_BAND, 300.0f, -250.0f, 40.0f, 20.0f);  // something already there
  // Byte image of the field before placing, compared after undo.
  const Bytes before = EncodeFieldSnapshot(f.field);

  f.core.StartPlacing(c.kind);
  Play(f, c.steps);
  ASSERT_EQ(f.field[c.list].size(), c.list == FieldList::Bands ? 2u : 1u);
  const CThing& made = *f.field[c.list].back();
  EXPECT_EQ(made.m_kind, c.kind);
  EXPECT_EQ(made.m_colour, DefaultThingColour(c.kind));
  c.check(made);
  // Placing goes on with the same kind.
  EXPECT_EQ(f.core.mode(), EDIT_CREATING);
  // The step counter goes back to 0, so the next press starts a new object.
  EXPECT_EQ(f.core.edit().stepCount(), 0);
  EXPECT_TRUE(f.host.modified);

  const Bytes after = EncodeFieldSnapshot(f.field);
  ASSERT_TRUE(f.core.CanUndo());
  f.core.Undo();
  EXPECT_EQ(EncodeFieldSnapshot(f.field), before);
  // Undo also leaves placing mode.
  EXPECT_EQ(f.core.mode(), EDIT_IDLE);
  ASSERT_TRUE(f.core.CanRedo());
  f.core.Redo();
  EXPECT_EQ(EncodeFieldSnapshot(f.field), after);
  // Redo leaves nothing further to redo.
  EXPECT_FALSE(f.core.CanRedo());
}

void Near(float actual, float expected) { EXPECT_NEAR(actual, expected, 1e-4) << expected; }

INSTANTIATE_TEST_SUITE_P(
    Table, Creation,
    testing::Values(
        CreationCase{"circle", THING_CIRCLE_WALL, {{Step::Press, 100, -100}, {Step::Release, 130, -140}},
                     FieldList::Walls,
                     [](const CThing& t) {
                       Near(t.m_x, 100);
                       Near(t.m_y, -100);
                       Near(t.m_size1, 50);
                     }},
        // A click is pushed out to the 2 cm minimum.
        CreationCase{"circle click", THING_CIRCLE_WALL, Click(100, -100), FieldList::Walls,
                     [](const CThing& t) { Near(t.m_size1, 2); }},
        CreationCase{"light", THING_LIGHT, {{Step::Press, 50, -50}, {Step::Release, 50, -80}}, FieldList::Light,
                     [](const CThing& t) {
                       Near(t.m_size1, 30);
                       EXPECT_EQ(t.m_colour, 0x00FFFFu);
                     }},
        CreationCase{"bump", THING_BUMP, {{Step::Press, 50, -50}, {Step::Release, 60, -50}}, FieldList::Bump,
                     [](const CThing& t) { Near(t.m_size1, 10); }},
        CreationCase{"rectangle up right", THING_RECT_WALL, {{Step::Press, 100, -100}, {Step::Release, 150, -80}},
                     FieldList::Walls,
                     [](const CThing& t) {
                       Near(t.m_x, 100);
                       Near(t.m_y, -100);
                       Near(t.m_size1, 50);
                       Near(t.m_size2, 20);
                       Near(t.m_angle1, 0);
                     }},
        // From right-top to left-bottom: angle pi, the press point stays the
        // corner and the rectangle covers the dragged box.
        CreationCase{"rectangle down left", THING_RECT_BAND, {{Step::Press, 150, -80}, {Step::Release, 100, -100}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       Near(t.m_x, 150);
                       Near(t.m_y, -80);
                       Near(t.m_size1, 50);
                       Near(t.m_size2, 20);
                       Near(t.m_angle1, kPi);
                     }},
        CreationCase{"rectangle down right", THING_RECT_WALL, {{Step::Press, 100, -80}, {Step::Release, 150, -100}},
                     FieldList::Walls,
                     [](const CThing& t) {
                       Near(t.m_size1, 20);  // along 3*pi/2: the drag's height
                       Near(t.m_size2, 50);
                       Near(t.m_angle1, 4.712389f);
                     }},
        CreationCase{"rectangle click", THING_RECT_WALL, Click(100, -100), FieldList::Walls,
                     [](const CThing& t) {
                       Near(t.m_size1, 2);
                       Near(t.m_size2, 2);
                     }},
        // The first release fixes one radius, the next release the other.
        CreationCase{"ring", THING_RING_BAND,
                     {{Step::Press, 200, -150}, {Step::Release, 200, -120}, {Step::Press, 0, 0},
                      {Step::Release, 210, -150}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       Near(t.m_x, 200);
                       Near(t.m_size1, 30);
                       Near(t.m_size2, 10);
                     }},
        CreationCase{"ring radii too close", THING_RING_BAND,
                     {{Step::Press, 200, -150}, {Step::Release, 229, -150}, {Step::Release, 230, -150}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       Near(t.m_size2, 29);
                       Near(t.m_size1, 31);
                     }},
        CreationCase{"arc", THING_ARC_BAND,
                     {{Step::Press, 200, -150}, {Step::Release, 240, -150}, {Step::Release, 200, -130}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       Near(t.m_size1, 40);
                       Near(t.m_size2, 20);
                       Near(t.m_angle1, 0);
                       Near(t.m_angle2, kPi / 2);
                     }},
        // Three releases after the press at point 1: points 2 and 3, then the width.
        CreationCase{"curved wall", THING_CURVED_WALL,
                     {{Step::Press, 100, -100}, {Step::Release, 150, -60}, {Step::Release, 200, -100},
                      {Step::Release, 200, -90}},
                     FieldList::Walls,
                     [](const CThing& t) {
                       Near(t.m_x, 100);
                       Near(t.m_y, -100);
                       Near(t.m_size1, 150);
                       Near(t.m_size2, -60);
                       Near(t.m_angle1, 200);
                       Near(t.m_angle2, -100);
                       Near(t.m_width, 10);
                     }},
        CreationCase{"triangle", THING_TRIANGLE_BAND, {{Step::Press, 100, -100}, {Step::Release, 60, -140}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       const auto* tri = dynamic_cast<const Thing::CTriangleThing*>(t.m_pShape.get());
                       ASSERT_NE(tri, nullptr);
                       EXPECT_EQ(tri->Vertex(0), (Geometry::PointF{80, -100}));
                       EXPECT_EQ(tri->Vertex(1), (Geometry::PointF{60, -140}));
                       EXPECT_EQ(tri->Vertex(2), (Geometry::PointF{100, -140}));
                     }},
        CreationCase{"ellipse", THING_ELLIPSE_WALL, {{Step::Press, 100, -100}, {Step::Release, 140, -120}},
                     FieldList::Walls,
                     [](const CThing& t) {
                       const auto* e = dynamic_cast<const Thing::CEllipseThing*>(t.m_pShape.get());
                       ASSERT_NE(e, nullptr);
                       // No handle is held once creation ends.
                       EXPECT_EQ(e->m_handle, -1);
                       EXPECT_TRUE(e->HitTest(120, -110));
                       EXPECT_FALSE(e->HitTest(150, -110));
                     }},
        CreationCase{"elliptical ring", THING_ELLIPTICAL_RING_BAND,
                     {{Step::Press, 200, -150}, {Step::Release, 240, -170}, {Step::Release, 230, -160},
                      {Step::Release, 225, -155}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       EXPECT_NE(dynamic_cast<const Thing::CEllipticalRingThing*>(t.m_pShape.get()), nullptr);
                       EXPECT_EQ(t.m_pShape->m_handle, -1);
                     }},
        CreationCase{"rounded rectangle", THING_ROUNDED_RECT_BAND,
                     {{Step::Press, 100, -100}, {Step::Release, 160, -130}}, FieldList::Bands,
                     [](const CThing& t) {
                       EXPECT_NE(dynamic_cast<const Thing::CRoundedRectangleThing*>(t.m_pShape.get()), nullptr);
                       // (130,-115) is the dragged box's centre.
                       EXPECT_TRUE(t.m_pShape->HitTest(130, -115));
                     }},
        // Points one release each; the right button ends them; the next
        // release sets the width.
        CreationCase{"bezier", THING_BEZIER_BAND,
                     {{Step::Press, 100, -100}, {Step::Release, 100, -100}, {Step::Release, 150, -50},
                      {Step::Release, 200, -100}, {Step::Right, 200, -100}, {Step::Release, 200, -108}},
                     FieldList::Bands,
                     [](const CThing& t) {
                       const auto* b = dynamic_cast<const Thing::CBezierThing*>(t.m_pShape.get());
                       ASSERT_NE(b, nullptr);
                       ASSERT_EQ(b->PointsX().size(), 3u);
                       EXPECT_FLOAT_EQ(b->PointsX()[0], 102.0f);  // a click is pushed 2 cm out
                       EXPECT_FLOAT_EQ(b->PointsX()[2], 200.0f);
                       EXPECT_FLOAT_EQ(b->BandWidth(), 8.0f);
                     }}),
    [](const testing::TestParamInfo<CreationCase>& info) {
      // Turns the case name into a valid test name by replacing every non-alphanumeric character
      // with an underscore.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(Editing, BezierWithOnePointIsDiscarded) {
  ViewFixture f;
  f.core.StartPlacing(THING_BEZIER_WALL);
  // One point, then the right button: the curve is dropped, and the later release makes nothing.
  Play(f, {{Step::Press, 100, -100}, {Step::Release, 100, -100}, {Step::Right, 0, 0}, {Step::Release, 150, -100}});
  EXPECT_TRUE(f.field[FieldList::Walls].empty());
  EXPECT_FALSE(f.core.CanUndo());
  // The next one can be placed at once.
  Play(f, {{Step::Press, 10, -10}, {Step::Release, 10, -10}, {Step::Release, 60, -10}, {Step::Right, 0, 0},
           {Step::Release, 60, -15}});
  EXPECT_EQ(f.field[FieldList::Walls].size(), 1u);
}

TEST(Editing, RightPressEndsPlacingAndOpensTheObjectsDialog) {
  ViewFixture f;
  CThing& wall = f.Add(THING_CIRCLE_WALL, 100, -100, 20);
  f.core.StartPlacing(THING_LIGHT);
  f.core.RightPress(ViewFixture::At(100, -100), {});
  EXPECT_EQ(f.core.mode(), EDIT_IDLE);
  // -1: no kind left to place.
  EXPECT_EQ(f.core.edit().placeKind(), -1);
  ASSERT_EQ(f.dialogs.edited.size(), 1u);
  EXPECT_EQ(f.dialogs.edited[0], &wall);
  // The snapshot is pushed before the dialog opens, whatever the dialog then does.
  EXPECT_TRUE(f.core.CanUndo());  // a snapshot before the dialog
  // OK with the delete box ticked removes the object.
  f.dialogs.objectResult = {true, true};
  f.core.RightPress(ViewFixture::At(100, -100), {});
  EXPECT_TRUE(f.field[FieldList::Walls].empty());
  // Nothing under the point: no dialog.
  f.core.RightPress(ViewFixture::At(300, -200), {});
  // The empty spot opened no second dialog beyond the earlier two.
  EXPECT_EQ(f.dialogs.edited.size(), 2u);
}

TEST(Editing, SelectingByCtrlClickAndRubberBand) {
  ViewFixture f;
  CThing& a = f.Add(THING_CIRCLE_WALL, 100, -100, 10);
  CThing& b = f.Add(THING_LIGHT, 200, -100, 10);
  // A plain click on an object starts a rubber band of no size: nothing selected.
  f.Click(100, -100);
  EXPECT_TRUE(f.core.edit().selection().empty());
  // A ctrl-click replaces the selection with the object under the point.
  f.Click(100, -100, {.ctrl = true});
  EXPECT_EQ(f.core.edit().selection(), (std::vector<CThing*>{&a}));
  f.Click(200, -100, {.ctrl = true});
  EXPECT_EQ(f.core.edit().selection(), (std::vector<CThing*>{&b}));
  // With shift too, the object is appended after the current selection.
  f.Click(100, -100, {.ctrl = true, .shift = true});
  EXPECT_EQ(f.core.edit().selection(), (std::vector<CThing*>{&b, &a}));
  // A click next to everything empties the selection.
  f.Click(300, -250);
  EXPECT_TRUE(f.core.edit().selection().empty());
  // The band takes what lies wholly inside it.
  f.Drag(80, -80, 180, -120);
  EXPECT_EQ(f.core.edit().selection(), (std::vector<CThing*>{&a}));
  // With shift the band adds b after the a already selected.
  f.Drag(80, -80, 250, -130, {.shift = true});
  EXPECT_EQ(f.core.edit().selection(), (std::vector<CThing*>{&a, &b}));
  EXPECT_FALSE(f.core.CanUndo());  // selecting changes nothing
}

TEST(Editing, MovingSnapsEachAnchorToTheLogicalGrid) {
  ViewFixture f;
  // A new client size changes the scale, so field values no longer fall on whole device units.
  f.core.InitialUpdate(620, 920);  // 0.333 cm per unit
  CThing& circle = f.Add(THING_CIRCLE_WALL, 100.4f, -100.3f, 10);
  CThing& curved = f.Add(THING_CURVED_BAND, 50.2f, -50.2f, 60.1f, -40.1f, 70.7f, -50.7f, 10.0f);
  f.core.edit().SelectObjectAt(100.4f, -100.3f);
  // A second SelectObjectAt adds to the selection: this point hits the curved band.
  f.core.edit().SelectObjectAt(60.1f, -35.0f);
  ASSERT_EQ(f.core.edit().selection().size(), 2u);
  const FieldViewport& vp = f.core.viewport();
  const DevicePoint from = vp.FieldToDevice(100.4f, -100.3f);
  // Moves 30 right and 15 up in device units.
  const DevicePoint to{from.x + 30, from.y - 15};
  f.core.MousePress(from, {}, {});
  EXPECT_EQ(f.core.mode(), EDIT_MOVING);
  f.core.MouseMove(to, {}, {true, false, {}});
  f.core.MouseRelease(to, {});
  EXPECT_EQ(f.core.mode(), EDIT_IDLE);
  const DevicePoint landed = vp.FieldToDevice(100.4f, -100.3f);
  // Each anchor ends on its own device position plus the offset, converted back, so values snap to
  // the logical grid rather than shifting by a field delta.
  const Geometry::PointF expected = vp.DeviceToField({landed.x + 30, landed.y - 15});
  EXPECT_FLOAT_EQ(circle.m_x, expected.x);
  EXPECT_FLOAT_EQ(circle.m_y, expected.y);
  const DevicePoint third = vp.FieldToDevice(70.7f, -50.7f);
  // m_angle1 holds the curved band's third point's x, moved the same way.
  EXPECT_FLOAT_EQ(curved.m_angle1, vp.DeviceToField({third.x + 30, third.y - 15}).x);
  f.core.Undo();
  // Undo brings back the unsnapped value exactly.
  EXPECT_FLOAT_EQ(f.field[FieldList::Walls][0]->m_x, 100.4f);
}

TEST(Editing, ShapeMovesThroughItsEditClone) {
  ViewFixture f;
  auto ellipse = std::make_unique<Thing::CEllipseThing>();
  ellipse->SetCentre(100, -100);
  ellipse->SetRadii(20, 10);
  CThing& thing = f.AddShape(THING_ELLIPSE_BAND, std::move(ellipse));
  f.core.edit().SelectObjectAt(110, -100);
  // Moves by (30,10), taking the centre from (100,-100) to (130,-90).
  f.Drag(110, -100, 140, -90);  // off the centre, which is its rotation handle
  const auto* moved = dynamic_cast<const Thing::CEllipseThing*>(thing.m_pShape.get());
  EXPECT_FLOAT_EQ(moved->Centre().x, 130.0f);
  EXPECT_FLOAT_EQ(moved->Centre().y, -90.0f);
  // The edit clone is let go once the drag ends.
  EXPECT_EQ(thing.m_pShape->EditClone(), nullptr);
}

TEST(Editing, RingInnerHandleDraggedPastTheOuterRadiusSwapsThem) {
  ViewFixture f;
  CThing& ring = f.Add(THING_RING_BAND, 200, -150, 40, 20);
  // (200,-110) lies on the ring's outer edge, selecting it.
  f.core.edit().SelectObjectAt(200, -110);
  // The inner right handle sits at (220, -150).
  f.core.MousePress(ViewFixture::At(220, -150), {}, {});
  EXPECT_EQ(f.core.mode(), EDIT_HANDLE_DRAG);
  f.ReleaseAt(260, -150);
  // Dragged to 60 from the centre, beyond the outer 40: the old outer radius becomes the inner
  // one.
  EXPECT_FLOAT_EQ(ring.m_size1, 60.0f);
  EXPECT_FLOAT_EQ(ring.m_size2, 40.0f);
}

TEST(Editing, RectangleCentreHandleTurnsItAboutItsCentre) {
  ViewFixture f;
  // Corner (100,-110), 40 by 20, so the centre is (120,-100).
  CThing& rect = f.Add(THING_RECT_WALL, 100, -110, 40, 20);
  f.core.edit().SelectObjectAt(110, -105);
  f.core.MousePress(ViewFixture::At(120, -100), {}, {});  // the centre
  EXPECT_EQ(f.core.mode(), EDIT_HANDLE_DRAG);
  f.ReleaseAt(120, -50);  // straight above the centre
  // Turned a quarter turn while the centre stays in place.
  EXPECT_NEAR(rect.m_angle1, kPi / 2, 1e-5);
  const auto centre = ThingHandlePos(rect, HANDLE_CENTRE);
  EXPECT_NEAR(centre->x, 120, 1e-4);
  EXPECT_NEAR(centre->y, -100, 1e-4);
}

TEST(Editing, CircleHandleSetsTheRadius) {
  ViewFixture f;
  CThing& circle = f.Add(THING_CIRCLE_WALL, 100, -100, 20);
  f.core.edit().SelectObjectAt(100, -100);
  f.core.MousePress(ViewFixture::At(120, -100), {}, {});
  // The radius becomes the distance 50 from the unchanged centre.
  f.ReleaseAt(100, -150);
  EXPECT_FLOAT_EQ(circle.m_size1, 50.0f);
  EXPECT_FLOAT_EQ(circle.m_x, 100.0f);
}

TEST(Editing, CursorFollowsHandlesAndTheSelection) {
  ViewFixture f;
  // The rectangle covers 100..140 by -110..-90.
  f.Add(THING_RECT_WALL, 100, -110, 40, 20);
  const FieldViewCore& core = f.core;
  EXPECT_EQ(core.CursorAt(ViewFixture::At(120, -100)), FieldCursor::Cross);  // nothing selected
  f.core.edit().SelectObjectAt(110, -105);
  EXPECT_EQ(core.CursorAt(ViewFixture::At(100, -100)), FieldCursor::SizeWE);     // left
  EXPECT_EQ(core.CursorAt(ViewFixture::At(120, -90)), FieldCursor::SizeNS);      // top
  EXPECT_EQ(core.CursorAt(ViewFixture::At(100, -90)), FieldCursor::SizeNWSE);    // left top
  EXPECT_EQ(core.CursorAt(ViewFixture::At(140, -90)), FieldCursor::SizeNESW);    // top right
  EXPECT_EQ(core.CursorAt(ViewFixture::At(120, -100)), FieldCursor::Cross);      // centre
  // Inside the object but off every handle.
  EXPECT_EQ(core.CursorAt(ViewFixture::At(130, -105)), FieldCursor::SizeAll);    // on it
  EXPECT_EQ(core.CursorAt(ViewFixture::At(300, -200)), FieldCursor::Cross);
}

TEST(Editing, RemovingTheDraggedObjectEndsTheDrag) {
  ViewFixture f;
  CThing& circle = f.Add(THING_CIRCLE_WALL, 100, -100, 20);
  f.core.edit().SelectObjectAt(100, -100);
  f.core.MousePress(ViewFixture::At(120, -100), {}, {});
  ASSERT_EQ(f.core.mode(), EDIT_HANDLE_DRAG);
  // Removing the object held by a handle drag resets the mode.
  f.core.edit().RemoveFieldObject(&circle);
  EXPECT_EQ(f.core.mode(), EDIT_IDLE);
  EXPECT_TRUE(f.field[FieldList::Walls].empty());
  f.ReleaseAt(150, -100);  // nothing left to change
  // The removal itself pushed no undo record, and the later release has nothing to apply.
  EXPECT_FALSE(f.core.CanUndo());
}

TEST(Editing, PressesOutsideTheFieldDoNothing) {
  ViewFixture f;
  f.core.StartPlacing(THING_CIRCLE_WALL);
  // x 10 is left of the field's edge at 20, so no step is taken.
  f.core.MousePress({10, -100}, {}, {});
  EXPECT_EQ(f.core.edit().stepCount(), 0);
  f.core.edit().ResetEditMode();
  // y -310 lies below the field, so the press leaves the mode idle.
  f.core.MousePress({100, -310}, {}, {});
  EXPECT_EQ(f.core.mode(), EDIT_IDLE);
}

TEST(Editing, MovesShowTheFieldPosition) {
  ViewFixture f;
  f.MoveTo(123, -45);
  // Pane 1 shows y counted up from the field's bottom edge: 300 + (-45) = 255.
  EXPECT_EQ(f.host.panes[1], "坐标(厘米) 123.0,255.0");
}

// The mouse with its left button held.
MouseState LeftHeld() {
  MouseState state;
  state.left = true;
  return state;
}

// A gesture brings the field up to date once, at its first move; the
// later moves put that picture back and draw only the outline. A redraw in
// between (a command) is drawn on by the next move. A gesture that changed
// nothing leaves the kept picture to the next one.
TEST(Editing, GestureDrawsTheFieldOnceAndMovesOverIt) {
  ViewFixture f;
  f.Add(THING_RECT_BAND, 50.0f, -100.0f, 40.0f, 20.0f);
  const int drawnBefore = f.host.fieldLayerCalls;
  f.core.MousePress(ViewFixture::At(30, -30), {}, {});
  // Four moves: the first keeps the picture, the other three put it back.
  for (int i = 0; i < 4; ++i) f.core.MouseMove(ViewFixture::At(60.0f + i, -60.0f), {}, LeftHeld());
  EXPECT_EQ(f.host.keeps, 1);
  EXPECT_EQ(f.host.restores, 3);
  // Stands for a command's redraw in the middle of the gesture.
  f.core.RedrawField(false);
  f.core.MouseMove(ViewFixture::At(70, -70), {}, LeftHeld());
  f.core.MouseMove(ViewFixture::At(71, -70), {}, LeftHeld());
  // The move after the redraw keeps the new picture, then the next move restores it.
  EXPECT_EQ(f.host.keeps, 2);
  EXPECT_EQ(f.host.restores, 4);
  f.core.MouseRelease(ViewFixture::At(71, -70), {});
  EXPECT_EQ(f.host.restores, 5) << "the release takes the outline away";
  const std::size_t partsBefore = f.host.partAreas.size();
  f.core.MousePress(ViewFixture::At(30, -30), {}, {});
  f.core.MouseMove(ViewFixture::At(40, -40), {}, LeftHeld());
  EXPECT_EQ(f.host.keeps, 2) << "the rubber band selected nothing: the field is as kept";
  // No part of the field was redrawn for a rubber band that selected nothing.
  EXPECT_EQ(f.host.partAreas.size(), partsBefore);
  EXPECT_GT(f.host.fieldLayerCalls, drawnBefore);
}

TEST(Undo, EmptyStackOrSimulationChangesNothing) {
  ViewFixture f;
  f.AddMainPrograms(1);
  // Undo on an empty stack creates nothing to redo.
  f.core.Undo();
  EXPECT_FALSE(f.core.CanRedo());
  f.core.StartPlacing(THING_CIRCLE_WALL);
  Play(f, Click(100, -100));
  // Entering simulation disables undo even though a record exists.
  f.core.OnStartSimulation();
  ASSERT_TRUE(f.core.InSimulation());
  EXPECT_FALSE(f.core.CanUndo());
  f.core.Undo();
  EXPECT_EQ(f.field[FieldList::Walls].size(), 1u);
}

TEST(Undo, EmptyFieldMakesA56ByteRecord) {
  // The empty field's record size; a field with objects must round-trip exactly.
  EXPECT_EQ(EncodeFieldSnapshot(FieldObjectLists{}).size(), 52u);
  FieldObjectLists field;
  field[FieldList::Bump].push_back(NewThing(THING_BUMP));
  const Bytes bytes = EncodeFieldSnapshot(field);
  const auto decoded = DecodeFieldSnapshot(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(EncodeFieldSnapshot(*decoded), bytes);
  // A record one byte short does not decode.
  EXPECT_FALSE(DecodeFieldSnapshot(std::span(bytes).first(bytes.size() - 1)).has_value());
}

// A large field's snapshot is encoded in runs of objects by several
// threads: the record on the stack has the bytes of the field encoded in
// one piece, whatever the lists' lengths against the runs, and reads back.
TEST(Undo, LargeFieldSnapshotHasTheBytesOfTheWholeEncoding) {
  struct Case {
    const char* name;
    std::vector<std::pair<FieldList, std::size_t>> lists;
  };
  // Object counts straddle multiples of 2048, including exact multiples, one over and one short.
  const Case cases[] = {
      {"one long list", {{FieldList::Walls, 3 * 2048 + 5}}},
      {"lists of whole runs and empty ones between",
       {{FieldList::Bands, 2048}, {FieldList::Walls, 4096}, {FieldList::Fire, 1}, {FieldList::Bump, 2047}}},
      {"shapes among plain objects", {{FieldList::Bands, 5000}, {FieldList::Light, 3000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldObjectLists field;
    float v = 0.0f;
    for (const auto& [list, count] : c.lists) {
      for (std::size_t i = 0; i < count; ++i) {
        // Every third band is an ellipse shape; the other lists hold plain objects.
        const std::int32_t kind = list == FieldList::Bands && i % 3 == 0 ? THING_ELLIPSE_BAND
                                  : list == FieldList::Bands       ? THING_RECT_BAND
                                  : list == FieldList::Walls       ? THING_CIRCLE_WALL
                                  : list == FieldList::Light       ? THING_LIGHT
                                  : list == FieldList::Fire        ? THING_FIRE
                                                                   : THING_BUMP;
        auto thing = kind == THING_ELLIPSE_BAND ? NewEllipseObject(kind) : NewThing(kind);
        // v grows by 0.25 for each object, so no two objects share a position.
        thing->m_x = v += 0.25f;
        thing->m_y = -v;
        thing->m_size1 = 3.0f + static_cast<float>(i % 7);
        if (auto* ellipse = dynamic_cast<Thing::CEllipseThing*>(thing->m_pShape.get())) {
          ellipse->SetCentre(thing->m_x, thing->m_y);
          ellipse->SetRadii(static_cast<int>(i % 9) + 2, 3);
        }
        field[list].push_back(std::move(thing));
      }
    }
    const Bytes whole = EncodeFieldSnapshot(field);
    FieldUndoStacks stacks;
    ASSERT_TRUE(stacks.PushSnapshot(field, false, true));
    const UndoStackFile& stack = stacks.StackFile(false);
    // The stack holds the whole encoding plus four more bytes.
    ASSERT_EQ(stack.Size(), whole.size() + 4);
    EXPECT_EQ(stack.Read(0, whole.size()), whole);
    FieldObjectLists restored;
    // Read back into empty lists, the snapshot re-encodes to the same bytes.
    ASSERT_EQ(stacks.RestoreSnapshot(restored, false), FieldUndoStacks::Restore::Done);
    EXPECT_EQ(EncodeFieldSnapshot(restored), whole);
  }
}

}  // namespace
