// Which part of the field layer an edit damages, and when the layer is
// drawn whole instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fieldview/FieldLayerDamage.h"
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

  CThing& added = f.Add(THING_LIGHT, 200.0f, -200.0f, 15.0f);
  repair = f.Repair();
  ASSERT_TRUE(repair.has_value() && repair->area.has_value());
  EXPECT_TRUE(Contains(*repair->area, 200.0f, -200.0f));
  EXPECT_FALSE(Contains(*repair->area, 30.0f, -50.0f));
  EXPECT_TRUE(Draws(*repair, added));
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
