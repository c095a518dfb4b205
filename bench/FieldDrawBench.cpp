// The field view's drawing into its 1920 by 1080 pictures: a whole redraw
// of a busy field (unchanged, after one object moved, with every object
// changed), the mouse moves of a drag, a rubber band and a new object over
// it, the opening of a field of 10,000 objects, and the frames of a run
// with five robots and long trails.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <random>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/FieldFile.h"
#include "field/RoundedRectangleThing.h"
#include "field/TriangleThing.h"
#include "fieldview/OffscreenFieldView.h"
#include "program/Block.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kOpenedObjects = 10000;
const QSize kWindow(1920, 1080);
constexpr int kRobots = 5;

std::unique_ptr<Thing::CKindThing> ShapeFor(std::int32_t kind, float x, float y) {
  switch (ShapeClassForKind(kind)) {
    case ThingShapeClass::Bezier: {
      auto b = std::make_unique<Thing::CBezierThing>();
      b->AddPoint(x, y);
      b->AddPoint(x + 15, y + 20);
      b->AddPoint(x + 30, y);
      b->SetBandWidth(5);
      return b;
    }
    case ThingShapeClass::Ellipse: {
      auto e = std::make_unique<Thing::CEllipseThing>();
      e->SetCentre(x, y);
      e->SetRadii(12, 7);
      e->SetAngle(0.3f);
      return e;
    }
    case ThingShapeClass::EllipticalRing: {
      auto r = std::make_unique<Thing::CEllipticalRingThing>();
      r->SetCentre(x, y);
      r->SetRadii(5, 3, 12, 8);
      return r;
    }
    case ThingShapeClass::Triangle: {
      auto t = std::make_unique<Thing::CTriangleThing>();
      t->SetVertex(0, x, y);
      t->SetVertex(1, x + 20, y);
      t->SetVertex(2, x + 10, y + 15);
      return t;
    }
    case ThingShapeClass::RoundedRectangle: {
      auto r = std::make_unique<Thing::CRoundedRectangleThing>();
      r->SetCentre(x, y);
      r->SetSize(24, 12);
      r->SetRatio(0.3f);
      return r;
    }
    case ThingShapeClass::None:
      break;
  }
  return nullptr;
}

// Every kind, scattered over an 880 by 500 cm field.
void FillField(FieldObjectLists& field, int objects = kObjects) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(10.0f, 860.0f);
  std::uniform_real_distribution<float> y(-490.0f, -10.0f);
  const std::int32_t kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 29, 30, 31};
  for (int i = 0; i < objects; ++i) {
    const std::int32_t kind = kinds[i % std::size(kinds)];
    auto thing = NewThing(kind);
    thing->m_x = x(random);
    thing->m_y = y(random);
    thing->m_size1 = kind == THING_RECT_WALL || kind == THING_RECT_BAND ? 30.0f : 12.0f;
    thing->m_size2 = kind == THING_RECT_WALL || kind == THING_RECT_BAND ? 8.0f : 6.0f;
    thing->m_angle1 = 0.4f;
    thing->m_angle2 = 2.0f;
    if (kind == THING_CURVED_WALL || kind == THING_CURVED_BAND) {
      thing->m_size1 = thing->m_x + 15.0f;
      thing->m_size2 = thing->m_y + 10.0f;
      thing->m_angle1 = thing->m_x + 30.0f;
      thing->m_angle2 = thing->m_y;
      thing->m_width = 4.0f;
    }
    thing->m_pShape = ShapeFor(kind, thing->m_x, thing->m_y);
    AddToField(field, std::move(thing));
  }
}

BlockList EmptyMain(int number) {
  BlockList program;
  auto start = std::make_unique<CBlock>();
  start->m_nKind = BLOCK_START;
  start->m_strName = "主程序" + std::to_string(number);
  auto end = std::make_unique<CBlock>();
  end->m_nKind = BLOCK_END;
  start->m_pNext = end.get();
  program.push_back(std::move(start));
  program.push_back(std::move(end));
  return program;
}

struct BusyField {
  FieldImageSet images;
  FieldObjectLists field;
  ProgramList programs;
  OffscreenFieldView view{images, kWindow};

  BusyField() {
    FillField(field);
    view.core().Bind(&field, &programs);
    view.core().ZoomOut();
    view.core().ZoomOut();  // level 5: 500 cm of height
  }
};

// A whole redraw of the scene the layer shows: the layer set aside before
// it comes back.
void BM_RedrawBusyField(benchmark::State& state) {
  BusyField busy;
  for (auto _ : state) busy.view.core().RedrawField(false);
  state.SetLabel("1000 objects, 1920x1080, unchanged");
}
BENCHMARK(BM_RedrawBusyField)->Unit(benchmark::kMillisecond);

// The redraw after an edit: one object moved, each time to a new place
// (a layer shown before may come back whole instead of being drawn).
void BM_RedrawBusyFieldOneMoved(benchmark::State& state) {
  BusyField busy;
  CThing& moved = *busy.field[FieldList::Walls].front();
  const float start = moved.m_x;
  for (auto _ : state) {
    moved.m_x = moved.m_x > start + 400.0f ? start : moved.m_x + 0.5f;
    busy.view.core().RedrawField(false);
  }
  state.SetLabel("1000 objects, one moved");
}
BENCHMARK(BM_RedrawBusyFieldOneMoved)->Unit(benchmark::kMillisecond);

// Every object drawn anew, as after a zoom or on opening.
void BM_RedrawBusyFieldAllChanged(benchmark::State& state) {
  BusyField busy;
  std::uint32_t tint = 1;
  for (auto _ : state) {
    for (ThingList& list : busy.field.lists) {
      for (auto& thing : list) thing->m_colour ^= tint;
    }
    tint ^= 3;
    busy.view.core().RedrawField(false);
  }
  state.SetLabel("1000 objects, every one changed");
}
BENCHMARK(BM_RedrawBusyFieldAllChanged)->Unit(benchmark::kMillisecond);

// The redraw after that, which keeps a picture of every object.
void BM_RedrawBusyFieldSecondTime(benchmark::State& state) {
  BusyField busy;
  std::uint32_t tint = 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (ThingList& list : busy.field.lists) {
      for (auto& thing : list) thing->m_colour ^= tint;
    }
    tint ^= 3;
    busy.view.core().RedrawField(false);
    state.ResumeTiming();
    busy.view.core().RedrawField(false);
  }
  state.SetLabel("1000 objects, each drawn once before");
}
BENCHMARK(BM_RedrawBusyFieldSecondTime)->Unit(benchmark::kMillisecond);

// The mouse with its left button held.
MouseState LeftHeld() {
  MouseState state;
  state.left = true;
  return state;
}

// One mouse move of a gesture on the busy field: the mouse goes back and
// forth between two points well inside the field.
template <class StartGesture>
void MoveDuringGesture(benchmark::State& state, EditMode mode, StartGesture start) {
  BusyField busy;
  FieldViewCore& core = busy.view.core();
  const DevicePoint from = core.viewport().FieldToDevice(300.0f, -150.0f);
  start(busy, from);
  if (core.mode() != mode) state.SkipWithError("the press started another gesture");
  const DevicePoint a = core.viewport().FieldToDevice(520.0f, -330.0f);
  const DevicePoint b = core.viewport().FieldToDevice(560.0f, -360.0f);
  bool there = false;
  for (auto _ : state) {
    core.MouseMove(there ? a : b, {}, LeftHeld());
    there = !there;
  }
  core.MouseRelease(a, {});
}

void BM_DragRubberBand(benchmark::State& state) {
  MoveDuringGesture(state, EDIT_RUBBER_BAND,
                    [](BusyField& busy, DevicePoint from) { busy.view.core().MousePress(from, {}, {}); });
  state.SetLabel("1000 objects, one mouse move");
}
BENCHMARK(BM_DragRubberBand)->Unit(benchmark::kMillisecond);

void BM_DragSelection(benchmark::State& state) {
  MoveDuringGesture(state, EDIT_MOVING, [](BusyField& busy, DevicePoint) {
    FieldViewCore& core = busy.view.core();
    std::vector<CThing*> selection;
    for (const auto& thing : busy.field[FieldList::Bands]) {
      if (selection.size() < 50) selection.push_back(thing.get());
    }
    core.edit().SetSelection(selection);
    // Inside the first band, a rectangle, away from its handles.
    const CThing& first = *selection.front();
    const float c = std::cos(first.m_angle1);
    const float s = std::sin(first.m_angle1);
    const float u = first.m_size1 * 0.3f;
    const float v = first.m_size2 * 0.3f;
    const float x = first.m_x + u * c - v * s;
    const float y = first.m_y + u * s + v * c;
    core.MousePress(core.viewport().FieldToDevice(x, y), {}, {});
  });
  state.SetLabel("1000 objects, 50 selected, one mouse move");
}
BENCHMARK(BM_DragSelection)->Unit(benchmark::kMillisecond);

void BM_DragNewRectangle(benchmark::State& state) {
  MoveDuringGesture(state, EDIT_CREATING, [](BusyField& busy, DevicePoint from) {
    busy.view.core().StartPlacing(THING_RECT_WALL);
    busy.view.core().MousePress(from, {}, {});
  });
  state.SetLabel("1000 objects, one mouse move");
}
BENCHMARK(BM_DragNewRectangle)->Unit(benchmark::kMillisecond);

// A field file of 10,000 objects read, and its window's first picture.
void BM_OpenField(benchmark::State& state) {
  FieldImageSet images;
  FieldObjectLists stored;
  FillField(stored, kOpenedObjects);
  const Bytes bytes = StoreFieldBody(stored);
  ProgramList programs;
  for (auto _ : state) {
    FieldObjectLists field;
    if (LoadFieldBody(bytes, field) != FieldLoadResult::Loaded) state.SkipWithError("the field did not load");
    OffscreenFieldView view{images, kWindow};
    view.core().Bind(&field, &programs);
    view.core().RedrawField(false);
    view.core().PresentFrame();
  }
  state.SetLabel("10000 objects, 1920x1080");
}
BENCHMARK(BM_OpenField)->Unit(benchmark::kMillisecond);

// Five robots, each with a trail of 6000 points, on the busy field.
struct RunningField : BusyField {
  RunningField() {
    for (int i = 0; i < kRobots; ++i) programs.push_back(std::make_unique<BlockList>(EmptyMain(i + 1)));
    FieldViewCore& core = view.core();
    ClearFieldLists(field);  // walls would refuse the robots' places
    FillBandsOnly();
    core.OnStartSimulation();
    for (int i = 0; i < kRobots; ++i) core.engine().PlaceRobot(100.0f + 150.0f * i, -250.0f);
    core.MouseRelease({}, {});
    view.TakeRunLoop();
    for (int i = 0; i < kRobots; ++i) {
      CFloatLine line{0xFFFFFF, {}};
      for (int p = 0; p < 6000; ++p) {
        const float a = p * 0.01f;
        line.points.push_back({100.0f + 150.0f * i + 60.0f * std::cos(a), -250.0f + 60.0f * std::sin(a) - p * 0.02f});
      }
      core.engine().robots()[i].trails.push_back(std::move(line));
      core.engine().robots()[i].fan = 1;
    }
  }
  void FillBandsOnly() {
    FieldObjectLists all;
    FillField(all);
    for (auto& band : all[FieldList::Bands]) field[FieldList::Bands].push_back(std::move(band));
  }
};

void BM_RunFrame(benchmark::State& state) {
  RunningField running;
  for (auto _ : state) running.view.core().PresentFrameWithFires();
  state.SetLabel("5 robots over the kept field layer");
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond);

void BM_RunFrameFieldChanged(benchmark::State& state) {
  RunningField running;
  for (auto _ : state) {
    running.view.core().RedrawField(true);
    running.view.core().PresentFrameWithFires();
  }
  state.SetLabel("field layer with 30000 trail points redrawn first");
}
BENCHMARK(BM_RunFrameFieldChanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
