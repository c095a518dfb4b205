// The field drawing as primitives, recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "field/EllipseThing.h"
#include "fieldview/DrawingPrimitives.h"
#include "fieldview/FieldDrawing.h"
#include "fieldview/FieldImages.h"
#include "program/Release.h"
#include "simulation/SimulationEngine.h"
#include "tests/field/RecordingPainter.h"
#include "tests/fieldview/FieldFixtures.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// Used for the quarter-turn end angle of the pie band.
constexpr float kPi = std::numbers::pi_v<float>;

// Exact whole-string match against each recorded call, so a prefix or substring of a call never
// counts.
bool Has(const RecordingPainter& p, const std::string& call) {
  return std::ranges::find(p.calls, call) != p.calls.end();
}

// The index of the first call equal to `call`, or -1.
int IndexOf(const RecordingPainter& p, const std::string& call) {
  // Callers assert the result is not negative before using it as an index into `calls`.
  const auto it = std::ranges::find(p.calls, call);
  return it == p.calls.end() ? -1 : static_cast<int>(it - p.calls.begin());
}

// A field with its engine and look, drawn through FieldScene.
struct SceneFixture : FieldFixture {
  // The engine keeps this clock, so the clock is declared first and outlives it.
  SimulatedRunClock clock;
  SimulationEngine engine{clock, RunSinks{}};
  ProgramList programs;
  FieldLook look;
  // With this viewport, field (x, y) lands on device (x + 20, y + 1); e.g. field (100, -100) is
  // drawn at (120, -99), as the icon and label checks below expect.
  FieldViewport viewport = Viewport(420, 320);  // 1 cm per unit
  // Raw pointers into the field's lists; they must still point at live objects whenever Scene() is
  // called.
  std::vector<CThing*> selection;

  // Points the engine's world at this fixture's own field and program list, so objects from Add
  // and programs from AddMainPrograms are what the engine sees.
  SceneFixture() {
    engine.world().field = &field;
    engine.world().programs = &programs;
  }
  // Built fresh on each call, so changes to viewport, look or selection made after construction
  // are seen by the next drawing.
  FieldScene Scene() const { return {viewport, &field, selection, look, engine}; }
  // Adds `count` main programs, named with 1-based numbers; the robot tests add one program per
  // robot they expect the engine to have.
  void AddMainPrograms(int count) {
    for (int i = 0; i < count; ++i) {
      ProgramBuilder b("主程序" + std::to_string(i + 1));
      programs.push_back(std::make_unique<BlockList>(b.Finish()));
    }
  }
};

TEST(FieldDrawing, RectangleWallIsThePolygonOfItsTruncatedCorners) {
  SceneFixture f;
  // Corner (10, -10), 20 along x and 10 along y; shifted by (+20, +1) this gives the device
  // polygon (30,-9) to (50,1).
  f.Add(THING_RECT_WALL, 10.0f, -10.0f, 20.0f, 10.0f);
  RecordingPainter p;
  RedrawField(p, f.Scene(), false);
  const int polygon = IndexOf(p, "Polygon (30,-9) (50,-9) (50,1) (30,1)");
  ASSERT_GE(polygon, 0);
  // A wall is filled with a cross hatch of its colour over the white ground.
  EXPECT_EQ(p.calls[static_cast<std::size_t>(polygon) - 2], "SetPen #000000 w1");
  EXPECT_EQ(p.calls[static_cast<std::size_t>(polygon) - 1], "SetBrush diagcross #000000");
  // The background is left opaque, so the ground shows as solid colour between the hatch lines.
  EXPECT_EQ(p.background, BackgroundMode::Opaque);
}

TEST(FieldDrawing, LayersComeInOrderFloorBandsTrailsWallsSourcesSelection) {
  SceneFixture f;
  f.AddMainPrograms(1);
  CThing& wall = f.Add(THING_CIRCLE_WALL, 50.0f, -50.0f, 5.0f);
  // Each layer gets its own colour so IndexOf can find that layer's first call unambiguously.
  wall.m_colour = 0x010101;
  f.Add(THING_RECT_BAND, 10.0f, -100.0f, 30.0f, 5.0f).m_colour = 0x020202;
  f.Add(THING_LIGHT, 200.0f, -200.0f, 20.0f);
  f.selection.push_back(&wall);
  // Robots exist only in simulation mode; robots()[0] below depends on this call.
  f.engine.EnterSimulationMode();
  // The points (1,-1) and (5,-1) map to (21,0) and (25,0).
  f.engine.robots()[0].trails.push_back({0x030303, {{1.0f, -1.0f}, {5.0f, -1.0f}}});

  RecordingPainter p;
  // Passing true draws the run-time layers such as trails; the drawing with false below has no
  // trail pen.
  RedrawField(p, f.Scene(), true);
  ASSERT_FALSE(p.calls.empty());
  // The field is 400 by 300 units, filled first from device (20,0) to (420,-300).
  EXPECT_EQ(p.calls.front(), "FillSolidRect 20,0,420,-300 #" + std::to_string(FieldLook::kDefaultFieldColour));
  const int band = IndexOf(p, "SetBrush #020202");
  const int trail = IndexOf(p, "SetPen #030303 w1");
  const int walls = IndexOf(p, "SetBrush diagcross #010101");
  // The light at (200,-200) has its icon at the mapped centre (220,-199).
  const int source = IndexOf(p, "DrawIcon 206 (220,-199)");
  const int selection = IndexOf(p, "SetPen #0000E1 w1");
  // Handle boxes are drawn with this raster operation, after the selection outline.
  const int handles = IndexOf(p, "SetRasterOp masknotpen");
  // band must be above zero because call 0 is the ground fill.
  EXPECT_TRUE(band > 0 && band < trail && trail < walls && walls < source && source < selection &&
              selection < handles)
      << band << ' ' << trail << ' ' << walls << ' ' << source << ' ' << selection << ' ' << handles;
  EXPECT_TRUE(Has(p, "LineTo (25,0)"));  // the trail's second point

  RecordingPainter editing;
  RedrawField(editing, f.Scene(), false);
  EXPECT_FALSE(Has(editing, "SetPen #030303 w1"));
}

TEST(FieldDrawing, ArcBandWhoseEndIsBelowItsStartRunsThroughAngleZero) {
  RecordingPainter p;
  // Outer radius 100, inner 50, from 5.5 rad to 0.5 rad: a sweep of 0.5 + 2π - 5.5 ≈ 1.28 rad that
  // must cross angle zero instead of running back through π.
  DrawArcBand(p, 100, 50, 5.5f, 0.5f, {0, 0});
  // The outer arc starts at 5.5 rad and passes (100, 0) on its way to 0.5 rad.
  EXPECT_EQ(p.calls[1], "MoveTo " + std::string("(70,-70)"));
  // Points just below and just above angle zero; both appear only if the sweep wraps through 2π.
  EXPECT_TRUE(Has(p, "LineTo (99,-1)"));
  EXPECT_TRUE(Has(p, "LineTo (99,3)"));
  EXPECT_EQ(p.calls.back(), "StrokeAndFillPath");
  EXPECT_EQ(p.Count("MoveTo"), 1);  // one figure: outer forwards, inner backwards
}

TEST(FieldDrawing, ArcBandWithoutInnerRadiusIsAPie) {
  RecordingPainter p;
  // An inner radius of 0 turns the band into a pie wedge.
  DrawArcBand(p, 100, 0, 0.0f, kPi / 2, {10, 20});
  const auto end = std::ranges::find(p.calls, "EndPath");
  ASSERT_NE(end, p.calls.end());
  // The path's last edge returns to the centre (10,20) before EndPath closes the figure.
  EXPECT_EQ(*(end - 1), "LineTo (10,20)");
}

TEST(FieldDrawing, RingIsTwoCirclesInOnePathFilledAlternately) {
  RecordingPainter p;
  DrawRingBand(p, 60, 40, {0, 0});
  EXPECT_EQ(p.Count("MoveTo"), 2);
  // Each circle is 72 segments of 5 degrees.
  EXPECT_EQ(p.Count("LineTo"), 2 * 72);
  // Both circles start at angle 0, at their own radius.
  EXPECT_TRUE(Has(p, "MoveTo (60,0)"));
  EXPECT_TRUE(Has(p, "MoveTo (40,0)"));
  // With the alternate rule the inner circle's area is left unfilled, leaving only the ring.
  EXPECT_EQ(p.rule, FillRule::Alternate);
  EXPECT_EQ(p.calls.back(), "StrokeAndFillPath");
}

TEST(FieldDrawing, GridSpacingAndLines) {
  // GridSpacing steps 10, 20, 30 across the tested arguments and stays at 30 up to 10.
  EXPECT_EQ(GridSpacing(3), 10);
  EXPECT_EQ(GridSpacing(4), 10);
  EXPECT_EQ(GridSpacing(5), 20);
  EXPECT_EQ(GridSpacing(6), 20);
  EXPECT_EQ(GridSpacing(7), 30);
  EXPECT_EQ(GridSpacing(10), 30);

  SceneFixture f;
  // The horizontal-line checks below expect a 20 cm step, which is GridSpacing(5).
  f.viewport = Viewport(420, 320, 5);
  RecordingPainter off;
  RedrawField(off, f.Scene(), false);
  // The grid is off unless look.showGrid is set.
  EXPECT_FALSE(Has(off, "SetPen #808040 w1"));

  f.look.showGrid = true;
  RecordingPainter p;
  RedrawField(p, f.Scene(), false);
  EXPECT_TRUE(Has(p, "SetPen #808040 w1"));
  // Vertical lines run from the client's top to its bottom edge.
  const int first = IndexOf(p, "MoveTo (20,0)");
  ASSERT_GE(first, 0);
  // Vertical lines span the whole client height (0 to -320), not only the field's 300 units.
  EXPECT_EQ(p.calls[static_cast<std::size_t>(first) + 1], "LineTo (20,-320)");
  // Horizontal lines start one unit above each 20 cm step.
  EXPECT_TRUE(Has(p, "MoveTo (20,1)"));
  const int spacing = f.viewport.Length(20.0f);
  // The next horizontal line sits one spacing lower, at 1 - Length(20) in device units, so the
  // check follows the viewport's scale.
  EXPECT_TRUE(Has(p, "MoveTo (20," + std::to_string(1 - spacing) + ")"));
}

// The earlier release has no grid switch: its grid is always drawn, with
// a pen twice as wide.
TEST(FieldDrawing, GridByReleaseAndSwitch) {
  const struct {
    Release release;
    bool showGrid;
    // Null marks a case where no grid line may be drawn.
    const char* pen;  // null: no grid
  } cases[] = {
      {Release::Current, false, nullptr},
      {Release::Current, true, "SetPen #808040 w1"},
      {Release::Earlier, false, "SetPen #808040 w2"},
      {Release::Earlier, true, "SetPen #808040 w2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.release == Release::Earlier ? "earlier" : "current") << ' ' << c.showGrid);
    // Created before the fixture and painter, so the whole iteration is drawn under this release;
    // it is put back when the iteration ends.
    ScopedRelease release(c.release);
    SceneFixture f;
    f.look.showGrid = c.showGrid;
    RecordingPainter p;
    RedrawField(p, f.Scene(), false);
    // The first vertical grid line, at the field's left edge, stands for the whole grid.
    const bool drawn = Has(p, "MoveTo (20,0)") && Has(p, "LineTo (20,-320)");
    EXPECT_EQ(drawn, c.pen != nullptr);
    if (c.pen != nullptr) {
      EXPECT_TRUE(Has(p, c.pen));
    }
  }
}

TEST(FieldDrawing, RulerLabelsEveryMetre) {
  SceneFixture f;  // 400 cm wide
  RecordingPainter p;
  DrawRulers(p, f.Scene(), std::nullopt);
  // Eight metre labels in total on the two rulers at this field size.
  EXPECT_EQ(p.Count("TextOut"), 8);
  // At 300 cm: on the left ruler above its tick, on the bottom one beside it.
  EXPECT_TRUE(Has(p, "TextOut (4," + std::to_string(-300 + 1 + 300 + p.textHeight) + ") 3m"));
  EXPECT_TRUE(Has(p, "TextOut (320,-300) 3m"));
  // Ticks run from x 19, just left of the field, out to x 4.
  EXPECT_TRUE(Has(p, "MoveTo (19,-199)"));  // the tick at 100 cm, 15 units long
  EXPECT_TRUE(Has(p, "LineTo (4,-199)"));
  // With no mouse position there is no red marker.
  EXPECT_FALSE(Has(p, "SetPen #FF0000 w1"));
}

TEST(FieldDrawing, MouseMarksTheRulersOnlyInsideTheField) {
  SceneFixture f;
  RecordingPainter inside;
  DrawRulers(inside, f.Scene(), DevicePoint{100, -50});
  EXPECT_TRUE(Has(inside, "SetPen #FF0000 w1"));
  // The marker runs from the point to the left ruler's edge at x 19 and down to the client's
  // bottom at -320.
  EXPECT_TRUE(Has(inside, "LineTo (19,-50)"));
  EXPECT_TRUE(Has(inside, "LineTo (100,-320)"));
  RecordingPainter outside;
  // x 10 lies left of the field's edge at 20, so no marker is drawn.
  DrawRulers(outside, f.Scene(), DevicePoint{10, -50});
  EXPECT_FALSE(Has(outside, "SetPen #FF0000 w1"));
}

struct DecorationCase {
  std::int32_t kind;
  // Expected counts of each primitive for one source; icon 0 means no icon may be drawn.
  int moves, lines, arcs, ellipses;
  ImageId icon;
};

class SourceDecorations : public testing::TestWithParam<DecorationCase> {};

TEST_P(SourceDecorations, EachKindHasItsRingsCircleAndIcon) {
  const DecorationCase& c = GetParam();
  SceneFixture f;
  // Centre (100,-100) and radius 30, so the icon lands at (120,-99).
  f.Add(c.kind, 100.0f, -100.0f, 30.0f);
  RecordingPainter p;
  RedrawField(p, f.Scene(), false);
  EXPECT_EQ(p.Count("MoveTo"), c.moves);
  EXPECT_EQ(p.Count("LineTo"), c.lines);
  EXPECT_EQ(p.Count("ArcTo"), c.arcs);
  EXPECT_EQ(p.Count("Ellipse"), c.ellipses);
  if (c.icon != 0) {
    EXPECT_TRUE(Has(p, "DrawIcon " + std::to_string(c.icon) + " (120,-99)"));
  } else {
    EXPECT_EQ(p.Count("DrawIcon"), 0);
  }
}

// Light 60 = 5 rings of 12 dashes; magnet 120 = 5 rings of 24 arcs; vibration 55 and 330 = 5 rings
// of 11 zigzags with 6 segments each.
INSTANTIATE_TEST_SUITE_P(Table, SourceDecorations,
                         testing::Values(DecorationCase{THING_LIGHT, 60, 60, 0, 1, kLightSourceIcon},
                                         DecorationCase{THING_SOUND, 30, 0, 30, 1, kSoundSourceIcon},
                                         DecorationCase{THING_MAGNET, 120, 120, 0, 1, kMagnetIcon},
                                         DecorationCase{THING_VIBRATION, 55, 330, 0, 1, kVibrationIcon},
                                         DecorationCase{THING_HUMIDITY, 20, 0, 20, 1, kHumidityIcon},
                                         DecorationCase{THING_SMOKE, 30, 0, 30, 1, kSmokeIcon},
                                         DecorationCase{THING_HUMAN, 0, 0, 0, 6, kHumanIcon},
                                         DecorationCase{THING_FIRE, 60, 60, 0, 1, kFireIcon},
                                         DecorationCase{THING_LIGHT_GATE, 0, 0, 0, 1, kLightGateIcon},
                                         DecorationCase{THING_PRESSURE, 0, 0, 0, 6, kPressureIcon},
                                         DecorationCase{THING_BUMP, 0, 0, 0, 1, 0}));

// The dashes, chords and zigzags of the rings lie where the cosine and
// sine of their angles (every few degrees, up to past a whole turn) put
// them, each ring at its share of the source's radius.
TEST(FieldDrawing, RingPointsLieAtTheirAngles) {
  // The ring lambda gives shares and degrees; the test converts them to device points itself.
  constexpr double kDegree = std::numbers::pi / 180.0;
  struct Case {
    std::int32_t kind;
    // The points of ring g (1 to 5, at g/6 of the radius) in order, as
    // MoveTo and LineTo calls given the point at (share of radius, degrees).
    std::function<void(int g, const std::function<void(const char*, double, double)>& put)> ring;
  };
  const Case cases[] = {
      {THING_LIGHT,
       [](int g, const auto& put) {
         // Ring g sits at g/6 of the radius; dashes start 0.05 of the radius further in.
         const double k = g / 6.0;
         // 12 dashes of 15 degrees on each ring, each starting 30 degrees after the last, with the
         // first offset by 15·g degrees.
         for (double a = 15.0 * g; a < 15.0 * g + 360.0; a += 30.0) {
           put("MoveTo", k - 0.05, a);
           put("LineTo", k, a + 15.0);
         }
       }},
      {THING_MAGNET,
       [](int g, const auto& put) {
         const double k = g / 6.0;
         // 24 marks of 7.5 degrees, one every 15 degrees, starting at angle 0 on each ring.
         for (double a = 0.0; a < 360.0; a += 15.0) {
           put("MoveTo", k, a);
           put("LineTo", k, a + 7.5);
         }
       }},
      {THING_VIBRATION,
       [](int g, const auto& put) {
         const double k = g / 6.0;
         // Each group is three teeth of 10 degrees plus a 5-degree gap, 35 degrees in all; 11
         // groups start below 360, so the last runs on to 385.
         for (double a = 0.0; a < 360.0;) {
           put("MoveTo", k - 0.05, a);
           for (int i = 0; i < 3; ++i) {
             a += 5.0;
             put("LineTo", k, a);
             a += 5.0;
             put("LineTo", k - 0.05, a);
           }
           a += 5.0;
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneFixture f;
    // A 130 cm radius keeps neighbouring ring points on distinct device pixels.
    const CThing& source = f.Add(c.kind, 200.0f, -150.0f, 130.0f);
    RecordingPainter p;
    RedrawField(p, f.Scene(), false);
    std::vector<std::string> drawn;
    // Only move and line calls are compared; ellipses, icons and pen settings are left out.
    for (const std::string& call : p.calls) {
      if (call.starts_with("MoveTo") || call.starts_with("LineTo")) drawn.push_back(call);
    }
    std::vector<std::string> expected;
    for (int g = 1; g <= 5; ++g) {
      c.ring(g, [&](const char* call, double share, double degrees) {
        const double radius = share * source.m_size1;
        const double a = degrees * kDegree;
        // Expected points pass through the same FieldToDevice, so truncation matches the drawing's
        // own.
        const DevicePoint at = f.viewport.FieldToDevice(static_cast<float>(source.m_x + radius * std::cos(a)),
                                                        static_cast<float>(source.m_y + radius * std::sin(a)));
        expected.push_back(std::string(call) + " (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")");
      });
    }
    // The whole ordered sequence must match, not just the set of points.
    EXPECT_EQ(drawn, expected);
  }
}

TEST(FieldDrawing, HatchedSourcesShowTheFloorBetweenTheirLines) {
  SceneFixture f;
  f.Add(THING_BUMP, 100.0f, -100.0f, 30.0f);
  RecordingPainter p;
  RedrawField(p, f.Scene(), false);
  const int disc = IndexOf(p, "SetBrush cross #000000");
  ASSERT_GE(disc, 0);
  // The cross-hatched disc is filled over a transparent background, so the floor shows through the
  // gaps.
  EXPECT_EQ(p.calls[static_cast<std::size_t>(disc) + 1], "SetBackgroundMode transparent");
  EXPECT_EQ(p.background, BackgroundMode::Opaque);  // put back afterwards
}

TEST(FieldDrawing, PutOutFireShowsItsIconOnlyOverTheRobots) {
  SceneFixture f;
  CThing& out = f.Add(THING_FIRE, 100.0f, -100.0f, 20.0f);
  f.Add(THING_FIRE, 200.0f, -100.0f, 20.0f);
  // Zero marks this fire as put out; the other one stays lit.
  out.m_lit = 0;
  RecordingPainter layer;
  RedrawField(layer, f.Scene(), false);
  EXPECT_EQ(layer.Count("DrawIcon " + std::to_string(kFireOutIcon)), 0);
  // The field layer draws both fires with the lit icon, whatever their state.
  EXPECT_EQ(layer.Count("DrawIcon " + std::to_string(kFireIcon)), 2);
  RecordingPainter frame;
  DrawFiresOut(frame, f.Scene());
  // DrawFiresOut starts with a white pen and draws only the unlit fire's icon, at its mapped
  // centre.
  EXPECT_EQ(frame.calls.front(), "SetPen #FFFFFF w1");
  EXPECT_EQ(frame.Count("DrawIcon"), 1);
  EXPECT_TRUE(Has(frame, "DrawIcon " + std::to_string(kFireOutIcon) + " (120,-99)"));
}

TEST(FieldDrawing, RobotHasBodyPictureEyesAndLabel) {
  SceneFixture f;
  f.AddMainPrograms(1);
  for (CSensorCollectInfo& layout : f.engine.world().layouts) layout.SetDefaults();
  ASSERT_TRUE(f.engine.EnterSimulationMode());
  RobotRunState& robot = f.engine.robots()[0];
  robot.x = 100.0f;
  robot.y = -100.0f;
  // Heading 0 points along +x, so the two eyes sit mirrored about y -99.
  robot.heading = 0.0f;
  RecordingPainter p;
  DrawRobots(p, f.Scene());
  // 20 units across at 1 cm per unit, centred on (120, -99).
  EXPECT_TRUE(Has(p, "Ellipse 110,-89,130,-109"));
  EXPECT_TRUE(Has(p, "StretchImageOr " + std::to_string(kRobotTopView) + " 110,-89,130,-109"));
  EXPECT_TRUE(Has(p, "SetBrush #7D7D7D"));
  // The eyes are 4-unit circles centred 5 ahead of the body's centre and 4 to either side.
  EXPECT_TRUE(Has(p, "Ellipse 123,-101,127,-105"));  // the right eye, 36 degrees below the heading
  EXPECT_TRUE(Has(p, "Ellipse 123,-93,127,-97"));
  EXPECT_TRUE(Has(p, "DrawCentredText 20,1,220,-199 1号"));
  EXPECT_EQ(p.textColour, kBlack);  // put back
}

TEST(FieldDrawing, RunningRobotShowsLampFanAndSelectedLabel) {
  SceneFixture f;
  f.AddMainPrograms(2);
  ASSERT_TRUE(f.engine.EnterSimulationMode());
  ASSERT_TRUE(f.engine.PlaceRobot(100.0f, -100.0f));
  ASSERT_TRUE(f.engine.PlaceRobot(200.0f, -100.0f));
  f.engine.StartRun();
  // Lamp 4 shows as the red brush checked below.
  f.engine.robots()[0].lamp = 4;
  f.engine.robots()[1].fan = 1;
  RecordingPainter p;
  DrawRobots(p, f.Scene());
  EXPECT_TRUE(Has(p, "SetBrush #FF0000"));  // lamp 4
  EXPECT_TRUE(Has(p, "SetBrush #C8C8C8"));  // the fan wedge
  // The fan wedge is the only polygon in the robot drawing.
  EXPECT_EQ(p.Count("Polygon"), 1);
  const int first = IndexOf(p, "SetTextColour #0000FF");
  EXPECT_GE(first, 0);
  // The blue text colour is set before robot 1's label is drawn.
  EXPECT_LT(first, IndexOf(p, "DrawCentredText 20,1,220,-199 1号"));
}

TEST(FieldDrawing, ExcludedRobotsGetNeitherBodyNorCones) {
  SceneFixture f;
  f.AddMainPrograms(3);
  // The robot at index 1 is left out of the run.
  f.engine.world().excluded = {1};
  f.look.showObstacleRange = {true, true, true, true};
  ASSERT_TRUE(f.engine.EnterSimulationMode());
  ASSERT_TRUE(f.engine.PlaceRobot(100.0f, -100.0f));
  ASSERT_TRUE(f.engine.PlaceRobot(250.0f, -150.0f));
  f.engine.StartRun();
  RecordingPainter robots;
  DrawRobots(robots, f.Scene());
  // Two bodies are drawn, for the two robots that take part.
  EXPECT_EQ(robots.Count("StretchImageOr"), 2);
  EXPECT_TRUE(Has(robots, "DrawCentredText 20,1,220,-199 1号"));
  // Apart from "1号" there is exactly one other label, and none reads "2号".
  EXPECT_EQ(robots.Count("DrawCentredText") - robots.Count("DrawCentredText 20,1,220,-199 1号"), 1);
  EXPECT_FALSE(std::ranges::any_of(robots.calls, [](const std::string& c) { return c.ends_with("2号"); }));
  RecordingPainter cones;
  DrawObstacleSensorRanges(cones, f.Scene());
  // Four sensor cones for each of the two robots drawn, with all four range switches on.
  EXPECT_EQ(cones.Count("Polygon"), 8);
  EXPECT_TRUE(Has(cones, "SetBrush bdiagonal #0000FF"));
}

TEST(FieldDrawing, RobotBeingPlacedIsDrawnButNoConeYet) {
  SceneFixture f;
  f.AddMainPrograms(2);
  // Only the first sensor's range is shown.
  f.look.showObstacleRange = {true, false, false, false};
  ASSERT_TRUE(f.engine.EnterSimulationMode());
  ASSERT_TRUE(f.engine.PlaceRobot(100.0f, -100.0f));
  RecordingPainter robots;
  DrawRobots(robots, f.Scene());
  // Both robots get a body, including the one still being placed.
  EXPECT_EQ(robots.Count("StretchImageOr"), 2);
  RecordingPainter cones;
  DrawObstacleSensorRanges(cones, f.Scene());
  // Only the placed robot has a cone.
  EXPECT_EQ(cones.Count("Polygon"), 1);
}

TEST(FieldDrawing, SelectedObjectsAreOutlinedWithHandleBoxes) {
  SceneFixture f;
  CThing& circle = f.Add(THING_CIRCLE_WALL, 100.0f, -100.0f, 10.0f);
  f.selection.push_back(&circle);
  RecordingPainter p;
  RedrawField(p, f.Scene(), false);
  const int op = IndexOf(p, "SetRasterOp masknotpen");
  ASSERT_GE(op, 0);
  // Four boxes of 4 cm around (90,-100), (100,-90), (110,-100), (100,-110).
  EXPECT_EQ(p.calls[static_cast<std::size_t>(op) + 1], "Rectangle 108,-97,112,-101");
  // Four boxes lie between the two raster-op changes, then copy is put back.
  EXPECT_EQ(p.calls[static_cast<std::size_t>(op) + 5], "SetRasterOp copy");
}

// Numbers a damaged file may hold: the drawing saturates them instead of
// overflowing (the sanitizers of the test build would stop it), and an arc
// of many turns is drawn as one.
TEST(FieldDrawing, ExtremeNumbersFromFilesStayBounded) {
  SceneFixture f;
  const float huge = 1e30f;
  f.Add(THING_CIRCLE_WALL, -huge, huge, 5.0f);
  // Values this size make any float-to-int conversion overflow unless it is clamped first.
  f.Add(THING_RECT_WALL, huge, -huge, huge, huge, huge);
  f.Add(THING_CURVED_BAND, -huge, 0.0f, huge, -huge, 0.0f, huge, huge);
  // Start and end angles of huge size, many turns apart.
  CThing& arc = f.Add(THING_ARC_BAND, 100.0f, -100.0f, 50.0f, 20.0f, huge, -1.5f * huge);
  f.Add(THING_LIGHT, huge, huge, huge);
  // Every object in every list is selected, so the selection layer also sees the extreme values.
  for (const ThingList& list : f.field.lists) {
    for (const auto& thing : list) f.selection.push_back(thing.get());
  }
  RecordingPainter p;
  RedrawField(p, f.Scene(), false);
  // Reference marks are drawn for every object as well, and must stay bounded too.
  for (CThing* thing : f.selection) DrawReferenceMarks(p, f.viewport, *thing);
  RecordingPainter arcOnly;
  DrawThing(arcOnly, f.viewport, arc);
  // The arc is bounded to at most 126 segments on each of its two edges.
  EXPECT_LE(arcOnly.Count("LineTo"), 2 * 126);
}

// Whether `part` occurs in `whole` as one unbroken run of calls.
bool ContainsRun(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
  // An empty part returns false, so an object that records no calls never counts as drawn again.
  return !part.empty() && std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

// The earlier release draws a selected object once more under its marks
// and gives shape objects no marks at all.
TEST(FieldDrawing, ReferenceMarksByReleaseAndObject) {
  const struct {
    const char* name;
    Release release;
    bool shape;
    bool drawnAgain;
    bool marked;
  } cases[] = {
      {"rectangle", Release::Current, false, false, true},
      {"earlier rectangle", Release::Earlier, false, true, true},
      {"ellipse", Release::Current, true, false, true},
      {"earlier ellipse", Release::Earlier, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRelease release(c.release);
    SceneFixture f;
    CThing* thing = nullptr;
    if (c.shape) {
      auto ellipse = std::make_unique<Thing::CEllipseThing>();
      ellipse->SetCentre(100, -100);
      ellipse->SetRadii(20, 10);
      // Shape objects are added through AddShape with their shape.
      thing = &f.AddShape(THING_ELLIPSE_BAND, std::move(ellipse));
    } else {
      thing = &f.Add(THING_RECT_WALL, 100.0f, -100.0f, 50.0f, 20.0f);
    }
    RecordingPainter alone;
    // Records the object's own drawing, to look for it again inside the marks.
    DrawThing(alone, f.viewport, *thing);
    RecordingPainter p;
    DrawReferenceMarks(p, f.viewport, *thing);
    EXPECT_EQ(ContainsRun(p.calls, alone.calls), c.drawnAgain);
    // Every mark has its guide line from the field's left edge.
    const bool marked =
        std::ranges::any_of(p.calls, [](const std::string& call) { return call.starts_with("MoveTo (20,"); });
    EXPECT_EQ(marked, c.marked);
  }
}

TEST(FieldDrawing, ReferenceMarksGuideFromTheFieldEdges) {
  SceneFixture f;
  CThing& rect = f.Add(THING_RECT_WALL, 100.0f, -100.0f, 50.0f, 20.0f);
  RecordingPainter p;
  DrawReferenceMarks(p, f.viewport, rect);
  // A guide line from the field's left edge at the anchor's height, to the anchor (120,-99), then
  // down to the bottom edge at -299.
  EXPECT_EQ(p.calls[2], "MoveTo (20,-99)");
  EXPECT_EQ(p.calls[3], "LineTo (120,-99)");
  EXPECT_EQ(p.calls[4], "LineTo (120,-299)");
  // A circle of radius 8 around the anchor.
  EXPECT_EQ(p.calls[5], "Ellipse 112,-91,128,-107");
  // The arrow's tip 8 cm past the far end of the width.
  EXPECT_EQ(p.calls[6], "Polygon (178,-99) (170,-104) (170,-94)");
}

}  // namespace
