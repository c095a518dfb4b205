// The shape of a piece in whole pixels: which pieces can be put down from
// a stamp, and when two pieces have the same outline.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fieldview/PieceShape.h"

namespace {

// The field layer's scale at 96 dots per inch.
constexpr double kPixelsPerUnit = 0.96;

// A selected object as the field layer draws it: an outline in the pen
// alone, then handle boxes ANDed with the ground.
void Selection(Painter& p, DevicePoint at) {
  p.SetPen(SolidPen(0x0000E1));
  p.Polygon(std::vector<DevicePoint>{at, {at.x + 40, at.y}, {at.x + 40, at.y - 30}});
  p.Ellipse({at.x - 20, at.y + 20, at.x + 20, at.y - 20});
  p.SetRasterOp(RasterOp::MaskPenNot);
  p.Rectangle({at.x - 2, at.y + 2, at.x + 2, at.y - 2});
  p.Rectangle({at.x + 38, at.y + 2, at.x + 42, at.y - 2});
  p.SetRasterOp(RasterOp::CopyPen);
  p.SetPen(SolidPen(kBlack));
}

PieceShape Traced(const std::function<void(Painter&)>& draw) {
  PieceShape shape(kPixelsPerUnit);
  draw(shape);
  return shape;
}

TEST(PieceShape, SameOutlineWhereverItsPointsRoundAlike) {
  const PieceShape a = Traced([](Painter& p) { Selection(p, {100, -100}); });
  // 25 units are 24 pixels: every point rounds alike.
  const PieceShape b = Traced([](Painter& p) { Selection(p, {125, -150}); });
  ASSERT_TRUE(a.stampable());
  ASSERT_TRUE(b.stampable());
  EXPECT_EQ(a.calls(), b.calls());
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(b.origin().x - a.origin().x, 24);
  EXPECT_EQ(b.origin().y - a.origin().y, 48);
  // One unit further the corners round otherwise: another outline.
  const PieceShape c = Traced([](Painter& p) { Selection(p, {113, -100}); });
  EXPECT_NE(a.calls(), c.calls());
}

// The numbers of the calls are packed into bytes: numbers that differ in
// their low or high bits, or only in sign, still give other calls.
TEST(PieceShape, OutlinesThatDifferInOneNumberDiffer) {
  struct Case {
    Colour colour;
    std::int32_t dx;
  };
  const Case cases[] = {
      {0x000000, 40}, {0x000001, 40}, {0x000080, 40}, {0x004000, 40},     {0x800000, 40},
      {0x0000E1, 40}, {0x8000E1, 40}, {0x0000E1, -40}, {0x0000E1, 200000}, {0x0000E1, -200000},
  };
  std::vector<PieceShape> shapes;
  for (const Case& c : cases) {
    shapes.push_back(Traced([&c](Painter& p) {
      p.SetPen(SolidPen(c.colour));
      p.MoveTo({0, 0});
      p.LineTo({c.dx, -10});
    }));
    ASSERT_TRUE(shapes.back().stampable());
  }
  for (std::size_t a = 0; a < shapes.size(); ++a) {
    for (std::size_t b = a + 1; b < shapes.size(); ++b) EXPECT_NE(shapes[a].calls(), shapes[b].calls()) << a << " " << b;
  }
}

// A point halfway between pixels goes to the one farther from zero, as
// the painter rounds it; far out the shape gives up on stamping.
TEST(PieceShape, PointsRoundHalvesAwayFromZero) {
  struct Case {
    std::int32_t unit;
    bool inReach;
    std::int64_t pixel;
  };
  // Half a pixel per unit: odd units fall halfway.
  const Case cases[] = {
      {0, true, 0},   {1, true, 1},   {-1, true, -1},        {3, true, 2},
      {-3, true, -2}, {2, true, 1},   {-2, true, -1},        {5, true, 3},
      {-5, true, -3}, {1999999, true, 1000000},              {-1999999, true, -1000000},
      {2000001, false, 0},            {INT32_MAX, false, 0}, {-INT32_MAX, false, 0},
  };
  for (const Case& c : cases) {
    PieceShape shape(0.5);
    shape.MoveTo({c.unit, -c.unit});
    EXPECT_EQ(shape.stampable(), c.inReach) << c.unit;
    if (!c.inReach) continue;
    EXPECT_EQ(shape.origin().x, c.pixel) << c.unit;
    EXPECT_EQ(shape.origin().y, c.pixel) << c.unit;
  }
}

// A line on to the pixel the last line ended on, straight after it, is
// left out of the calls; one after a move, or after any other call, stays.
TEST(PieceShape, OnlyLinesRepeatingTheLastLinesPixelAreLeftOut) {
  struct Case {
    const char* name;
    std::function<void(Painter&)> extra;  // after a line to (10, -10)
    bool leftOut;
  };
  // Half a pixel per unit: (9, -9) and (10, -10) share pixel (5, 5) ...
  const Case cases[] = {
      {"the same point", [](Painter& p) { p.LineTo({10, -10}); }, true},
      {"a point of the same pixel", [](Painter& p) { p.LineTo({9, -9}); }, true},
      {"three of them", [](Painter& p) {
         p.LineTo({9, -9});
         p.LineTo({10, -10});
         p.LineTo({9, -10});
       }, true},
      // ... and (12, -10) lies in the next.
      {"a point of another pixel", [](Painter& p) { p.LineTo({12, -10}); }, false},
      {"after a move there", [](Painter& p) {
         p.MoveTo({10, -10});
         p.LineTo({10, -10});
       }, false},
      {"after a pen", [](Painter& p) {
         p.SetPen(SolidPen(0x0000E1));
         p.LineTo({10, -10});
       }, false},
      {"after a box", [](Painter& p) {
         p.Rectangle({0, 0, 10, -10});
         p.LineTo({10, -10});
       }, false},
  };
  const auto start = [](Painter& p) {
    p.SetPen(SolidPen(0x0000E1));
    p.MoveTo({0, 0});
    p.LineTo({10, -10});
  };
  for (const Case& c : cases) {
    PieceShape plain(0.5);
    start(plain);
    PieceShape extended(0.5);
    start(extended);
    const std::size_t before = extended.calls().size();
    c.extra(extended);
    ASSERT_TRUE(extended.stampable()) << c.name;
    EXPECT_EQ(extended.calls().size() == before, c.leftOut) << c.name;
    if (c.leftOut) {
      EXPECT_EQ(extended.hash(), plain.hash()) << c.name;
    }
  }
}

TEST(PieceShape, HandleBoxesAreMasksBesideTheOutline) {
  const PieceShape a = Traced([](Painter& p) { Selection(p, {100, -100}); });
  ASSERT_EQ(a.masks().size(), 2u);
  // The box 96..100 pixels across from the origin's 96: its outline runs
  // one column and row past the box.
  const PieceShape::Mask::Box& first = a.masks()[0].outline;
  EXPECT_EQ(first.left, -2);
  EXPECT_EQ(first.right, 3);
  EXPECT_EQ(a.masks()[0].colour, 0x0000E1u);
  // The extent holds the outline with its margin and every box.
  const PieceShape::PixelBox extent = a.extent();
  for (const PieceShape::Mask& mask : a.masks()) {
    EXPECT_LE(extent.left, mask.outline.left);
    EXPECT_GE(extent.right, mask.outline.right);
    EXPECT_LE(extent.top, mask.outline.top);
    EXPECT_GE(extent.bottom, mask.outline.bottom);
  }
  EXPECT_LE(extent.left, -20);
  EXPECT_GE(extent.right, 40);
}

TEST(PieceShape, OnlyPenOutlinesAndMaskedBoxesCanBeStamped) {
  struct Case {
    const char* name;
    std::function<void(Painter&)> draw;
  };
  const Case cases[] = {
      {"a filled figure", [](Painter& p) {
         p.SetBrush(SolidBrush(kWhite));
         p.Ellipse({0, 10, 10, 0});
       }},
      {"text", [](Painter& p) { p.TextOut({0, 0}, "1"); }},
      {"an icon", [](Painter& p) { p.DrawIcon(1, {0, 0}); }},
      {"a solid fill", [](Painter& p) { p.FillSolidRect({0, 10, 10, 0}, kWhite); }},
      {"an outline after a box", [](Painter& p) {
         p.SetRasterOp(RasterOp::MaskPenNot);
         p.Rectangle({0, 10, 10, 0});
         p.SetRasterOp(RasterOp::CopyPen);
         p.Ellipse({0, 10, 10, 0});
       }},
      {"a masked line", [](Painter& p) {
         p.SetRasterOp(RasterOp::MaskPenNot);
         p.MoveTo({0, 0});
         p.LineTo({10, 0});
       }},
      {"a masked box of one column", [](Painter& p) {
         p.SetRasterOp(RasterOp::MaskPenNot);
         p.Rectangle({0, 10, 0, 0});
       }},
      {"a masked box with a wide pen", [](Painter& p) {
         p.SetPen({Pen::Style::Solid, 3, kBlack});
         p.SetRasterOp(RasterOp::MaskPenNot);
         p.Rectangle({0, 10, 10, 0});
       }},
      {"a point far beyond any picture", [](Painter& p) { p.Ellipse({0, 10, 2'000'000'000, 0}); }},
      {"nothing drawn", [](Painter&) {}},
  };
  for (const Case& c : cases) EXPECT_FALSE(Traced(c.draw).stampable()) << c.name;
}

TEST(PieceShape, CopiesTheOutlineAloneToAnotherPainter) {
  PieceShape target(kPixelsPerUnit);
  PieceShape withTarget(kPixelsPerUnit, &target);
  Selection(withTarget, {100, -100});
  ASSERT_TRUE(withTarget.stampable());
  // The painter copied to saw the outline and its settings, not the boxes.
  EXPECT_TRUE(target.stampable());
  EXPECT_TRUE(target.masks().empty());
  const PieceShape alone = Traced([](Painter& p) {
    p.SetPen(SolidPen(0x0000E1));
    p.Polygon(std::vector<DevicePoint>{{100, -100}, {140, -100}, {140, -130}});
    p.Ellipse({80, -80, 120, -120});
    p.SetPen(SolidPen(kBlack));
  });
  EXPECT_EQ(target.calls(), alone.calls());
}

}  // namespace

// A shape is used again for piece after piece: its hash is that of the
// outline traced since it was last cleared, even when it was asked for
// before the outline was done.
TEST(PieceShape, HashFollowsTheOutlineTracedSinceCleared) {
  const PieceShape first = Traced([](Painter& p) { Selection(p, {100, -100}); });
  const PieceShape other = Traced([](Painter& p) { Selection(p, {113, -100}); });
  PieceShape reused(kPixelsPerUnit);
  Selection(reused, {113, -100});
  EXPECT_EQ(reused.hash(), other.hash());
  reused.Clear();
  reused.SetPen(SolidPen(0x0000E1));
  const std::uint64_t midway = reused.hash();
  reused.Clear();
  Selection(reused, {100, -100});
  EXPECT_EQ(reused.calls(), first.calls());
  EXPECT_EQ(reused.hash(), first.hash());
  EXPECT_NE(reused.hash(), midway);
}
