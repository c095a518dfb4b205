// Reads arbitrary bytes as a field body and, when they are one, draws the
// whole field, every object selected with its handles and reference marks,
// at the zoom level the first byte picks: values from a file must never
// become undefined device coordinates.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "field/FieldFile.h"
#include "fieldview/FieldDrawing.h"
#include "fieldview/ThingHandles.h"
#include "fuzz/NullPainter.h"
#include "simulation/SimulationEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int zoom = FieldViewport::kMinZoom + data[0] % (FieldViewport::kMaxZoom - FieldViewport::kMinZoom + 1);
  FieldObjectLists field;
  if (LoadFieldBody(std::span(data + 1, size - 1), field) != FieldLoadResult::Loaded) return 0;

  FieldViewport viewport;
  viewport.Rebuild(800, 600);
  viewport.SetZoom(zoom);
  SimulatedRunClock clock;
  SimulationEngine engine(clock, RunSinks{});
  engine.world().field = &field;
  std::vector<CThing*> selection;
  for (const ThingList& list : field.lists) {
    for (const auto& thing : list) selection.push_back(thing.get());
  }
  const FieldLook look;
  const FieldScene scene{viewport, &field, selection, look, engine};

  NullPainter painter;
  RedrawField(painter, scene, true);
  DrawRulers(painter, scene, DevicePoint{100, -100});
  DrawFiresOut(painter, scene);
  for (const CThing* thing : selection) {
    DrawReferenceMarks(painter, viewport, *thing);
    FindThingHandle(*thing, thing->m_x, thing->m_y);
  }
  return 0;
}
