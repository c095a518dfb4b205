// Which part of the field layer an edit damages, and when the layer is
// drawn whole instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "fieldview/FieldLayerDamage.h"
#include "fieldview/PartsSharing.h"
#include "fieldview/FieldUndoStacks.h"
#include "fieldview/PainterRecording.h"
#include "fieldview/PieceReach.h"
#include "program/Release.h"
#include "simulation/SimulationEngine.h"
#include "tests/field/RecordingPainter.h"
#include "tests/fieldview/FieldFixtures.h"

namespace {

// A field of 1 cm per logical unit drawn whole once, with a damage record.
struct DamageFixture : FieldFixture {
  SimulatedRunClock clock;
  SimulationEngine engine{clock, RunSinks{}};
  FieldLook look;
  FieldViewport viewport = Viewport(420, 320);
  std::vector<CThing*> selection;
  FieldLayerDamage damage;

  FieldScene Scene() const { return {viewport, &field, selection, look, engine}; }
  void DrawWhole() {
    RecordingPainter painter;
    damage.DrawWhole(painter, Scene(), 16);
  }
  std::optional<FieldLayerDamage::Repair> Repair() { return damage.RepairFor(Scene(), 16); }
};

// Small circular walls in rows of twenty, 20 cm apart.
void AddRowsOfWalls(DamageFixture& f, int count) {
  for (int i = 0; i < count; ++i) {
    f.Add(THING_CIRCLE_WALL, static_cast<float>(i % 20) * 20.0f + 10.0f, -static_cast<float>(i / 20) * 20.0f - 10.0f,
          3.0f);
  }
}

bool Contains(const DeviceRect& r, float x, float y) {
  const DevicePoint p = Viewport(420, 320).FieldToDevice(x, y);
  return r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top;
}

bool Draws(const FieldLayerDamage::Repair& repair, const CThing& thing) {
  return std::ranges::any_of(repair.pieces, [&](const LayerPiece* piece) { return piece->thing == &thing; });
}

TEST(LayerDamage, UnchangedFieldNeedsNothing) {
  DamageFixture f;
  f.Add(THING_RECT_WALL, 50.0f, -50.0f, 20.0f, 10.0f);
  f.DrawWhole();
  const auto repair = f.Repair();
  ASSERT_TRUE(repair.has_value());
  EXPECT_FALSE(repair->area.has_value());
}

TEST(LayerDamage, MovedObjectDamagesWhereItWasAndIsAndRedrawsWhatLiesThere) {
  DamageFixture f;
  CThing& moved = f.Add(THING_CIRCLE_WALL, 100.0f, -100.0f, 10.0f);
  CThing& below = f.Add(THING_RECT_BAND, 125.0f, -95.0f, 30.0f, 10.0f);  // under its new place
  CThing& far = f.Add(THING_CIRCLE_WALL, 350.0f, -250.0f, 10.0f);
  f.selection = {&moved};
  f.DrawWhole();
  moved.m_x = 140.0f;
  const auto repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_TRUE(Contains(*repair->area, 90.0f, -100.0f));
  EXPECT_TRUE(Contains(*repair->area, 150.0f, -100.0f));
  EXPECT_FALSE(Contains(*repair->area, 350.0f, -250.0f));
  EXPECT_TRUE(Draws(*repair, moved));
  EXPECT_TRUE(Draws(*repair, below));
  EXPECT_FALSE(Draws(*repair, far));
  // The band is drawn before the wall and its selection, as in a whole redraw.
  ASSERT_EQ(repair->pieces.size(), 3u);
  EXPECT_EQ(repair->pieces[0]->thing, &below);
  EXPECT_EQ(repair->pieces[2]->style, PieceStyle::Selection);
  EXPECT_FALSE(f.Repair()->area.has_value()) << "the record follows the repair";
}

TEST(LayerDamage, AddedAndRemovedObjectsDamageOnlyTheirPlace) {
  DamageFixture f;
  for (int i = 0; i < 10; ++i) f.Add(THING_CIRCLE_WALL, 30.0f + 35.0f * static_cast<float>(i), -50.0f, 10.0f);
  f.DrawWhole();
  CThing* gone = f.field[FieldList::Walls][4].get();
  f.field[FieldList::Walls].erase(f.field[FieldList::Walls].begin() + 4);
  auto repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_TRUE(Contains(*repair->area, 170.0f, -50.0f));
  EXPECT_FALSE(Contains(*repair->area, 100.0f, -50.0f));
  EXPECT_FALSE(std::ranges::any_of(repair->pieces, [gone](const LayerPiece* p) { return p->thing == gone; }));

  f.Add(THING_LIGHT, 300.0f, -250.0f, 15.0f);
  f.Repair();  // drawn over the layer (below)
  CThing& added = f.Add(THING_RECT_WALL, 200.0f, -200.0f, 15.0f, 10.0f);  // drawn before the light
  repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_FALSE(repair->appended);
  EXPECT_TRUE(Contains(*repair->area, 205.0f, -195.0f));
  EXPECT_FALSE(Contains(*repair->area, 30.0f, -50.0f));
  EXPECT_TRUE(Draws(*repair, added));
}

// Pieces that come after every other (a selection, a source when nothing
// is selected) are drawn over the layer as it stands, however many; with
// many of them the layer without them is set aside first. What they drew
// is then known like any other piece's.
TEST(LayerDamage, PiecesComingLastAreDrawnOverTheLayer) {
  DamageFixture f;
  AddRowsOfWalls(f, 300);
  f.DrawWhole();
  f.selection = {f.field[FieldList::Walls][0].get()};
  auto repair = f.Repair();
  ASSERT_TRUE(repair.has_value());
  EXPECT_TRUE(repair->appended);
  EXPECT_FALSE(repair->area.has_value());
  EXPECT_FALSE(repair->setAsideTo.has_value()) << "one piece: nothing set aside";
  RecordingPainter painter;
  f.damage.DrawAppended(painter, f.Scene());
  EXPECT_FALSE(painter.calls.empty());

  for (const auto& wall : f.field[FieldList::Walls]) f.selection.push_back(wall.get());
  repair = f.Repair();
  ASSERT_TRUE(repair.has_value());
  EXPECT_TRUE(repair->appended);
  EXPECT_EQ(repair->setAsideTo, std::optional<int>(0));
  f.damage.DrawAppended(painter, f.Scene());

  // The layer now knows where the last selected wall's outline and handles are.
  CThing& last = *f.field[FieldList::Walls].back();
  last.m_x += 1.0f;
  repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_TRUE(Contains(*repair->area, last.m_x, last.m_y));
  EXPECT_FALSE(Contains(*repair->area, 10.0f, -10.0f));
}

// Every object selected in the order they are drawn, as a select-all does:
// the outlines share their objects' keys. The record follows a selected
// object that moves, piece and outline, and the layer set aside without
// the outlines comes back when they go, knowing where its pieces reached.
TEST(LayerDamage, ASelectionOfAllFollowsItsObjectsAndGoesAgain) {
  DamageFixture f;
  AddRowsOfWalls(f, 300);
  f.DrawWhole();
  for (const auto& wall : f.field[FieldList::Walls]) f.selection.push_back(wall.get());
  auto repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->appended);
  EXPECT_EQ(repair->setAsideTo, std::optional<int>(0));
  RecordingPainter painter;
  f.damage.DrawAppended(painter, f.Scene());
  EXPECT_FALSE(f.Repair()->area.has_value()) << "nothing changed since";

  CThing& moved = *f.field[FieldList::Walls][150];  // at (210, -150)
  moved.m_x += 10.0f;
  repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_TRUE(Contains(*repair->area, 208.0f, -150.0f));
  EXPECT_TRUE(Contains(*repair->area, 222.0f, -150.0f));
  EXPECT_FALSE(Contains(*repair->area, 390.0f, -290.0f));
  const auto of = [&](PieceStyle style) {
    return std::ranges::count_if(repair->pieces,
                                 [&](const LayerPiece* p) { return p->thing == &moved && p->style == style; });
  };
  EXPECT_EQ(of(PieceStyle::Wall), 1);
  EXPECT_EQ(of(PieceStyle::Selection), 1);
  moved.m_x -= 10.0f;
  f.Repair();

  f.selection.clear();
  ASSERT_EQ(f.damage.AsideShowing(f.Scene(), 16), std::optional<int>(0));
  f.damage.SwapWithAside(0);
  CThing& first = *f.field[FieldList::Walls][0];  // at (10, -10)
  first.m_y -= 5.0f;
  repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_TRUE(Contains(*repair->area, 10.0f, -10.0f));
  EXPECT_TRUE(Contains(*repair->area, 10.0f, -17.0f));
  EXPECT_FALSE(Contains(*repair->area, 210.0f, -150.0f));
  EXPECT_FALSE(Draws(*repair, moved));
}

// A layer that a large change replaced is set aside with its record and
// comes back when the scene is that again, even with other objects of the
// same keys (an undo reads the objects back anew).
TEST(LayerDamage, ALayerSetAsideComesBackForItsScene) {
  DamageFixture f;
  AddRowsOfWalls(f, 300);
  f.DrawWhole();
  const Bytes before = EncodeFieldSnapshot(f.field);
  EXPECT_FALSE(f.damage.AsideShowing(f.Scene(), 16).has_value()) << "nothing set aside yet";
  ClearFieldLists(f.field);
  ASSERT_FALSE(f.Repair().has_value());
  const int place = f.damage.AsidePlaceToUse();
  f.damage.SwapWithAside(place);  // as the view does before drawing whole
  f.DrawWhole();
  f.field = DecodeFieldSnapshot(before).value();
  EXPECT_FALSE(f.Repair().has_value()) << "not drawn over the empty layer: the whole layer comes back";
  EXPECT_EQ(f.damage.AsideShowing(f.Scene(), 16), std::optional<int>(place));
  f.field[FieldList::Walls][7]->m_colour ^= 1;
  EXPECT_FALSE(f.damage.AsideShowing(f.Scene(), 16).has_value()) << "one object differs";
  f.viewport.SetZoom(5);
  f.field[FieldList::Walls][7]->m_colour ^= 1;
  EXPECT_FALSE(f.damage.AsideShowing(f.Scene(), 16).has_value()) << "another zoom";
  f.viewport.SetZoom(3);
  f.damage.ForgetAll();
  EXPECT_FALSE(f.damage.AsideShowing(f.Scene(), 16).has_value()) << "the pictures were made anew";
}

// Parts shared with three helpers on threads of their own, each started
// at once: the parts are taken while the others run.
class ThreeHelpers final : public PartsSharing {
 public:
  void Share(std::size_t, std::size_t, const std::function<void(int helper)>& work) override {
    std::vector<std::thread> helpers;
    for (int helper = 1; helper <= 3; ++helper) helpers.emplace_back(work, helper);
    work(0);
    for (std::thread& helper : helpers) helper.join();
    ++shares;
  }
  std::atomic<int> shares{0};
};

// Bands, walls and sources enough for several parts of keys.
void AddManyObjects(DamageFixture& f, int count) {
  const std::int32_t kinds[] = {THING_RECT_BAND, THING_CIRCLE_WALL, THING_LIGHT, THING_RECT_WALL, THING_SOUND};
  for (int i = 0; i < count; ++i) {
    f.Add(kinds[i % std::size(kinds)], static_cast<float>(i % 400) + 2.0f, -static_cast<float>(i / 400) * 12.0f - 10.0f,
          3.0f, 1.0f);
  }
}

// The objects in the order the layer draws them: bands, walls, sources.
std::vector<CThing*> InDrawingOrder(DamageFixture& f) {
  std::vector<CThing*> all;
  for (const FieldList list : {FieldList::Bands, FieldList::Walls}) {
    for (const auto& thing : f.field[list]) all.push_back(thing.get());
  }
  for (int list = static_cast<int>(FieldList::Light); list < kFieldListCount; ++list) {
    for (const auto& thing : f.field[static_cast<FieldList>(list)]) all.push_back(thing.get());
  }
  return all;
}

// Listed with helpers, a field's pieces and keys are those listed alone,
// however the objects fall into parts, and with the selection's own keys
// after them.
TEST(LayerDamage, HelpersListTheSamePiecesAndKeys) {
  for (const int count : {0, 1, 2047, 2048, 2049, 4601}) {
    DamageFixture f;
    AddManyObjects(f, count);
    f.selection = InDrawingOrder(f);
    std::ranges::reverse(f.selection);  // none at its place: keys of their own
    ThreeHelpers helpers;
    LayerPieceList alone;
    LayerPieceList shared;
    ListLayerPieces(f.Scene(), alone);
    ListLayerPieces(f.Scene(), shared, &helpers);
    ASSERT_EQ(shared.pieces.size(), alone.pieces.size()) << count;
    ASSERT_EQ(shared.pieces.size(), 2u * static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < alone.pieces.size(); ++i) {
      EXPECT_EQ(shared.pieces[i].thing, alone.pieces[i].thing) << count << " piece " << i;
      EXPECT_EQ(shared.pieces[i].style, alone.pieces[i].style) << count << " piece " << i;
      EXPECT_EQ(shared.FullKey(shared.pieces[i]), alone.FullKey(alone.pieces[i])) << count << " piece " << i;
    }
    EXPECT_EQ(helpers.shares.load(), 1) << count;
  }
}

// With helpers comparing the record's pieces in parts, a repair is the one
// found alone: the first piece that differs may lie in any part, at its
// first or last place, or none may differ (a selection of all comes last).
TEST(LayerDamage, HelpersFindTheSameRepair) {
  constexpr int kObjects = 4601;
  const std::pair<const char*, std::function<void(DamageFixture&)>> cases[] = {
      {"nothing", [](DamageFixture&) {}},
      {"all selected", [](DamageFixture& f) { f.selection = InDrawingOrder(f); }},
      {"first moved", [](DamageFixture& f) { InDrawingOrder(f)[0]->m_x += 4.0f; }},
      {"last of a part moved", [](DamageFixture& f) { InDrawingOrder(f)[4095]->m_x += 4.0f; }},
      {"first of a part moved", [](DamageFixture& f) { InDrawingOrder(f)[4096]->m_x += 4.0f; }},
      {"last moved, one selected",
       [](DamageFixture& f) {
         InDrawingOrder(f).back()->m_y -= 4.0f;
         f.selection.push_back(InDrawingOrder(f)[0]);
       }},
      {"one removed, all selected",
       [](DamageFixture& f) {
         f.field[FieldList::Walls].erase(f.field[FieldList::Walls].begin() + 100);
         f.selection = InDrawingOrder(f);
       }},
  };
  const auto same = [](const std::optional<FieldLayerDamage::Repair>& a, const std::optional<FieldLayerDamage::Repair>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    const auto box = [](const std::optional<DeviceRect>& r) {
      return r ? std::array{r->left, r->top, r->right, r->bottom} : std::array<std::int32_t, 4>{};
    };
    return a->area.has_value() == b->area.has_value() && box(a->area) == box(b->area) && a->appended == b->appended &&
           a->setAsideTo == b->setAsideTo && a->pieces.size() == b->pieces.size() &&
           std::ranges::equal(a->pieces, b->pieces, [](const LayerPiece* p, const LayerPiece* q) {
             return p->thing == q->thing && p->style == q->style;
           });
  };
  for (const auto& [name, change] : cases) {
    DamageFixture f;
    AddManyObjects(f, kObjects);
    ThreeHelpers helpers;
    FieldLayerDamage shared;
    shared.SetSharing(&helpers);
    ReachPainter painter(16);  // draws nothing: quick for thousands of pieces
    f.damage.DrawWhole(painter, f.Scene(), 16);
    shared.DrawWhole(painter, f.Scene(), 16);
    change(f);
    EXPECT_TRUE(same(shared.RepairFor(f.Scene(), 16), f.Repair())) << name;
  }
}

TEST(LayerDamage, WholeLayerWhenTheFrameChangesOrManyObjectsDo) {
  const std::pair<const char*, std::function<void(DamageFixture&)>> cases[] = {
      {"zoom", [](DamageFixture& f) { f.viewport.SetZoom(5); }},
      {"size", [](DamageFixture& f) { f.viewport.Rebuild(500, 320); }},
      {"grid", [](DamageFixture& f) { f.look.showGrid = true; }},
      {"floor colour", [](DamageFixture& f) { f.look.fieldColour = 0x123456; }},
      {"release", [](DamageFixture&) { SetActiveRelease(Release::Earlier); }},
      {"trails or marks drawn", [](DamageFixture& f) { f.damage.Forget(); }},
      {"every object moved",
       [](DamageFixture& f) {
         for (const auto& thing : f.field[FieldList::Walls]) thing->m_y -= 1.0f;
       }},
  };
  for (const auto& [name, change] : cases) {
    DamageFixture f;
    for (std::size_t i = 0; i <= FieldLayerDamage::kMostChangedPieces; ++i) {
      f.Add(THING_CIRCLE_WALL, static_cast<float>(i % 400), -static_cast<float>(i / 400) - 20.0f, 3.0f);
    }
    f.DrawWhole();
    change(f);
    EXPECT_FALSE(f.Repair().has_value()) << name;
    SetActiveRelease(Release::Current);
  }
}

// A recording gives another painter the same calls in the same order, and
// reaches as far as a reach painter given them.
TEST(PainterRecording, ReplaysEveryCallAndReachesAsFarAsTheCalls) {
  const auto draw = [](Painter& p) {
    DamageFixture f;
    p.SetPen({Pen::Style::Solid, 3, 0x123456});
    p.SetBrush(HatchBrush(Brush::Hatch::Cross, 0x654321));
    p.SetFillRule(FillRule::Winding);
    p.SetRasterOp(RasterOp::MaskPenNot);
    p.SetBackgroundMode(BackgroundMode::Transparent);
    p.SetTextColour(0xABCDEF);
    p.MoveTo({10, -20});
    p.LineTo({-30, 40});
    p.ArcTo({100, -100}, 25, 12.5, -287.25);
    const DevicePoint line[] = {{1, 2}, {3, -4}, {500, 6}};
    p.Polyline(line);
    p.Polygon(line);
    p.Rectangle({5, -5, 50, -60});
    p.Ellipse({-7, 8, 70, -80});
    p.FillSolidRect({0, 0, 9, -9}, 0x0000FF);
    p.BeginPath();
    p.MoveTo({1, 1});
    p.LineTo({2, 2});
    p.EndPath();
    p.StrokeAndFillPath();
    p.TextOut({4, 4}, "1m");
    p.DrawCentredText({0, 10, 20, 0}, "1号");
    p.DrawIcon(206, {300, -300});
    p.StretchImageOr(212, {10, -10, 74, -74});
    DrawThing(p, f.viewport, f.Add(THING_ARC_BAND, 100.0f, -100.0f, 30.0f, 10.0f, 0.5f, 4.0f));
  };
  RecordingPainter direct;
  draw(direct);
  PainterRecording recording(16);
  draw(recording);
  RecordingPainter replayed;
  recording.ReplayOn(replayed);
  EXPECT_EQ(replayed.calls, direct.calls);
  EXPECT_TRUE(recording.Replayable());
  EXPECT_FALSE(recording.Reach().has_value()) << "text reaches everywhere";

  PainterRecording shapes(16);
  ReachPainter reach(16);
  for (Painter* p : std::initializer_list<Painter*>{&shapes, &reach}) {
    p->Ellipse({-7, 8, 70, -80});
    p->DrawIcon(206, {300, -300});
  }
  EXPECT_EQ(shapes.Reach(), reach.Reach());
  shapes.TextHeight();
  EXPECT_FALSE(shapes.Replayable()) << "an answer of the painter's own";
  shapes.Clear();
  EXPECT_TRUE(shapes.Replayable());
  RecordingPainter none;
  shapes.ReplayOn(none);
  EXPECT_TRUE(none.calls.empty());
}

TEST(PieceReach, BoxOfWhatIsDrawnPaddedIconsAtTheirSizeTextEverywhere) {
  ReachPainter reach(10);
  EXPECT_GT(reach.Reach()->left, reach.Reach()->right) << "nothing drawn";
  reach.Ellipse({100, -100, 120, -130});
  reach.SetPen({Pen::Style::Solid, 4, kBlack});
  const DeviceRect box = *reach.Reach();
  EXPECT_LE(box.left, 100 - 4);
  EXPECT_GE(box.right, 120 + 4);
  EXPECT_GE(box.top, -100 + 4);
  EXPECT_LE(box.bottom, -130 - 4);
  ReachPainter icon(10);
  icon.DrawIcon(1, {300, -300});
  EXPECT_LE(icon.Reach()->left, 290);
  EXPECT_GE(icon.Reach()->top, -290);
  icon.TextOut({0, 0}, "1m");
  EXPECT_FALSE(icon.Reach().has_value());
}

}  // namespace
