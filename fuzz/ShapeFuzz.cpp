// Reads arbitrary bytes as one shape's stored form (the first byte picks
// the class), then asks the shape everything the engine and the editor ask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"
#include "fuzz/NullPainter.h"
#include "program/Archive.h"

namespace {

std::unique_ptr<Thing::CKindThing> MakeShape(std::uint8_t selector) {
  switch (selector % 5) {
    case 0: return std::make_unique<Thing::CBezierThing>();
    case 1: return std::make_unique<Thing::CEllipseThing>();
    case 2: return std::make_unique<Thing::CEllipticalRingThing>();
    case 3: return std::make_unique<Thing::CTriangleThing>();
    default: return std::make_unique<Thing::CRoundedRectangleThing>();
  }
}

void Exercise(Thing::CKindThing& shape) {
  Geometry::PointList outline;
  shape.GetOutlinePolygon(outline);
  shape.GetOutline3D(outline);
  for (std::size_t i = 0; i < outline.size(); i += 7) {
    const auto x = static_cast<float>(outline[i].x);
    const auto y = static_cast<float>(outline[i].y);
    shape.HitTest(x, y);
    shape.HitTest(x + 0.5f, y - 0.5f);
  }
  shape.HitTest(0, 0);
  shape.IntersectsCircle(0, 0, 10);
  shape.IsInsideRect(-100, 100, 100, -100);
  NullPainter painter;
  shape.Draw(painter, 0.5f);
  shape.DrawHandles(1.0f, painter);
  shape.DrawRubberBand(painter, 3, 4, 1.0f);
  shape.HitHandle(0, 0);
  shape.GetRotateHandlePos();
  if (shape.GetHandleCount() > 0) {
    shape.BeginEdit()->MoveHandle(1, 5, 5);
    shape.CommitEdit();
  }
  shape.MoveBy(1, -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  auto shape = MakeShape(data[0]);
  const std::span<const std::uint8_t> stored(data + 1, size - 1);
  ArchiveReader ar(stored, {});
  try {
    shape->Serialize(ar);
  } catch (const ArchiveError&) {
    return 0;
  }
  // What is written reads back into the same bytes. (Not always the input:
  // a negative point count reads as none and is written as 0.)
  ArchiveWriter out;
  shape->Serialize(out);
  auto again = MakeShape(data[0]);
  ArchiveReader back(out.bytes(), {});
  again->Serialize(back);
  ArchiveWriter rewritten;
  again->Serialize(rewritten);
  if (rewritten.bytes() != out.bytes() || back.Remaining() != 0) std::abort();
  Exercise(*shape);
  return 0;
}
