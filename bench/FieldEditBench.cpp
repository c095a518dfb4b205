// Edits of a large field in the field view, as the window does them, on
// fields of a few thousand up to 65,534 objects: a selected object dragged
// and dropped (with the redraws of the gesture, and without them: the edit
// and its undo snapshot), the first gesture on a field just opened, the
// field layer brought up to date when nothing changed, the undo snapshot
// alone, the delete of a selection of every object, select all, and the
// undo of a delete of every object.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "field/EllipseThing.h"
#include "fieldview/FieldEditCommands.h"
#include "fieldview/OffscreenFieldView.h"

namespace {

// Walls, bands and sources of every plain kind and ellipse bands, small
// and scattered over the 880 by 500 cm that zoom level 5 shows.
void FillField(FieldObjectLists& field, int objects) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(10.0f, 860.0f);
  std::uniform_real_distribution<float> y(-490.0f, -10.0f);
  const std::int32_t kinds[] = {THING_RECT_WALL, THING_CIRCLE_WALL, THING_RECT_BAND, THING_RING_BAND,
                                THING_LIGHT,     THING_SOUND,       THING_FIRE,      THING_ELLIPSE_BAND};
  for (int i = 0; i < objects; ++i) {
    const std::int32_t kind = kinds[i % std::size(kinds)];
    auto thing = kind == THING_ELLIPSE_BAND ? NewEllipseObject(kind) : NewThing(kind);
    thing->m_x = x(random);
    thing->m_y = y(random);
    thing->m_size1 = 6.0f;
    thing->m_size2 = 3.0f;
    if (auto* ellipse = dynamic_cast<Thing::CEllipseThing*>(thing->m_pShape.get())) {
      ellipse->SetCentre(thing->m_x, thing->m_y);
      ellipse->SetRadii(6, 3);
    }
    AddToField(field, std::move(thing));
  }
}

struct LargeField {
  FieldImageSet images;
  FieldObjectLists field;
  ProgramList programs;
  OffscreenFieldView view{images, QSize(1920, 1080)};
  CThing* moved = nullptr;

  explicit LargeField(int objects) {
    FillField(field, objects);
    // One wall well clear of the others, which the edits drag to and fro.
    auto wall = NewThing(THING_CIRCLE_WALL);
    wall->m_x = 440.0f;
    wall->m_y = -250.0f;
    wall->m_size1 = 20.0f;
    moved = AddToField(field, std::move(wall));
    view.core().Bind(&field, &programs);
    view.core().ZoomOut();
    view.core().ZoomOut();  // level 5: 500 cm of height
  }

  // Press on the wall, two moves, release: one move gesture.
  void DragWall(int dx) {
    FieldViewCore& core = view.core();
    core.edit().SetSelection({moved});
    const DevicePoint at = core.viewport().FieldToDevice(moved->m_x, moved->m_y);
    core.MousePress(at, {}, {});
    core.MouseMove({at.x + dx / 2, at.y}, {}, {.left = true});
    core.MouseMove({at.x + dx, at.y}, {}, {.left = true});
    core.MouseRelease({at.x + dx, at.y}, {});
  }
};

// The undo stacks live in the data folder: a private one for the run.
QTemporaryDir& DataFolder() {
  static QTemporaryDir folder;
  return folder;
}

void BM_DragOneObject(benchmark::State& state) {
  LargeField large(static_cast<int>(state.range(0)) - 1);
  int dx = 10;
  for (auto _ : state) {
    large.DragWall(dx);
    dx = -dx;
    // The undo stack would otherwise grow by a whole field per edit.
    large.view.core().undoStacks().Clear();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects, snapshot and redraws");
}
BENCHMARK(BM_DragOneObject)->Arg(4096)->Arg(16384)->Arg(65534)->Unit(benchmark::kMillisecond);

// The slowest of the repetitions, besides their mean and median: a stall
// of one gesture in twenty is what the user feels.
double Slowest(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// The first gesture on a field just opened (drawn once, nothing kept from
// an earlier gesture): press, two moves, release with its undo snapshot.
void BM_FirstEditOfOpenedField(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto large = std::make_unique<LargeField>(static_cast<int>(state.range(0)) - 1);
    state.ResumeTiming();
    large->DragWall(10);
    state.PauseTiming();
    large.reset();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects, the first gesture");
}
BENCHMARK(BM_FirstEditOfOpenedField)
    ->Arg(65534)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("max", Slowest);

// The first mouse move of the first drag on a field just opened.
void BM_FirstDragMoveOfOpenedField(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto large = std::make_unique<LargeField>(static_cast<int>(state.range(0)) - 1);
    FieldViewCore& core = large->view.core();
    core.edit().SetSelection({large->moved});
    const DevicePoint at = core.viewport().FieldToDevice(large->moved->m_x, large->moved->m_y);
    core.MousePress(at, {}, {});
    state.ResumeTiming();
    core.MouseMove({at.x + 5, at.y}, {}, {.left = true});
    state.PauseTiming();
    core.MouseRelease({at.x + 5, at.y}, {});
    large.reset();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects, the first move");
}
BENCHMARK(BM_FirstDragMoveOfOpenedField)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20)
    ->ComputeStatistics("max", Slowest);

// The same gesture with the field's drawing left out: what the edit itself
// and its undo snapshot cost.
class UndoOnlyHost final : public FieldEditHost {
 public:
  explicit UndoOnlyHost(const FieldObjectLists& field) : field_(field) {}
  bool PushSnapshot() override { return stacks.PushSnapshot(field_, false, true); }
  void RedrawWithPreview() override {}
  void RedrawAndPresent() override {}
  void Present() override {}
  void ShowCoordinates(float, float) override {}
  PropertyDialogResult EditObjectProperties(CThing&) override { return {}; }
  FieldUndoStacks stacks;

 private:
  const FieldObjectLists& field_;
};

void BM_DragOneObjectWithoutDrawing(benchmark::State& state) {
  LargeField large(static_cast<int>(state.range(0)) - 1);
  UndoOnlyHost host(large.field);
  FieldEditController edit(large.view.core().viewport(), host);
  edit.Bind(&large.field);
  int dx = 10;
  for (auto _ : state) {
    edit.SetSelection({large.moved});
    const DevicePoint at = large.view.core().viewport().FieldToDevice(large.moved->m_x, large.moved->m_y);
    edit.Press(at, {});
    edit.Move({at.x + dx / 2, at.y});
    edit.Move({at.x + dx, at.y});
    edit.Release({at.x + dx, at.y}, {});
    dx = -dx;
    host.stacks.Clear();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects, snapshot");
}
BENCHMARK(BM_DragOneObjectWithoutDrawing)->Arg(4096)->Arg(16384)->Arg(65534)->Unit(benchmark::kMillisecond);

// What bringing the field layer up to date costs when nothing changed: the
// layer's pieces listed and compared with what it shows.
void BM_RedrawUnchangedField(benchmark::State& state) {
  LargeField large(static_cast<int>(state.range(0)) - 1);
  for (auto _ : state) large.view.core().RedrawFieldChanges();
  state.SetLabel(std::to_string(state.range(0)) + " objects, nothing changed");
}
BENCHMARK(BM_RedrawUnchangedField)->Arg(4096)->Arg(16384)->Arg(65534)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state) {
  LargeField large(static_cast<int>(state.range(0)) - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(large.view.core().PushUndoSnapshot());
    large.view.core().undoStacks().Clear();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_UndoSnapshot)->Arg(4096)->Arg(16384)->Arg(65534)->Unit(benchmark::kMillisecond);

// Delete with every object selected: the objects leave their lists.
void BM_DeleteSelection(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto large = std::make_unique<LargeField>(static_cast<int>(state.range(0)) - 1);
    std::vector<CThing*> all;
    for (const ThingList& list : large->field.lists) {
      for (const auto& thing : list) all.push_back(thing.get());
    }
    large->view.core().edit().SetSelection(all);
    state.ResumeTiming();
    large->view.core().edit().RemoveFieldObjects(all);
    state.PauseTiming();
    large.reset();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_DeleteSelection)->Arg(4096)->Arg(16384)->Arg(65534)->Unit(benchmark::kMillisecond)->Iterations(3);

// The edit commands' boxes: none of these benchmarks shows one.
class SilentPrompts final : public FieldCommandPrompts {
 public:
  void Tell(std::string_view, Icon) override {}
  bool AskOkCancel(std::string_view, std::string_view) override { return true; }
};

struct LargeFieldCommands : LargeField {
  MemoryBlockClipboard clipboard;
  SilentPrompts prompts;
  FieldEditCommands commands{view.core(), clipboard, prompts};

  explicit LargeFieldCommands(int objects) : LargeField(objects) {}
};

// Pages the process (every thread of it) mapped for the first time so far:
// on a virtual machine each costs several microseconds when first written.
double PagesMapped() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// Edit > Select all on a field just opened: the selection and the field
// layer showing it. (Once the selection was shown, the layer that shows
// it comes back whole: each repetition takes a new field.) Beside the
// time, the pages that the gesture mapped.
void BM_SelectAll(benchmark::State& state) {
  double pages = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto large = std::make_unique<LargeFieldCommands>(static_cast<int>(state.range(0)) - 1);
    const double before = PagesMapped();
    state.ResumeTiming();
    large->commands.SelectAll();
    state.PauseTiming();
    pages += PagesMapped() - before;
    large.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
  state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_SelectAll)
    ->Arg(65534)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("max", Slowest);

// Undo after every object was selected and deleted: the field read back
// from the undo stack and drawn.
void BM_UndoDeleteAll(benchmark::State& state) {
  LargeFieldCommands large(static_cast<int>(state.range(0)) - 1);
  FieldViewCore& core = large.view.core();
  for (auto _ : state) {
    state.PauseTiming();
    core.undoStacks().Clear();
    large.commands.SelectAll();
    large.commands.DeleteObjects();
    state.ResumeTiming();
    core.Undo();
  }
  state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_UndoDeleteAll)->Arg(65534)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("CORVAN_DATA_DIR", DataFolder().path().toUtf8());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
