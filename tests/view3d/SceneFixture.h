#pragma once

#include <memory>
#include <string>
#include <vector>

#include "field/FieldLists.h"
#include "tests/simulation/EngineHarness.h"
#include "view3d/FieldScene3D.h"
#include "view3d/NullDevice.h"

// A field view's three-dimensional side over a 400 x 300 cm field, an
// engine with `robots` main programs, and the null device.
struct RecordingWarnings final : Scene3D::SceneWarnings {
  std::vector<std::string> shown;
  void ShowWarning(std::string_view text) override { shown.emplace_back(text); }
};

struct RecordingViewState final : Scene3D::Scene3DViewState {
  std::vector<CThing*> selection;
  std::array<bool, 4> ranges{};
  std::vector<CThing*>& Selection() override { return selection; }
  std::array<bool, 4> ShownSensorRanges() const override { return ranges; }
};

class SceneFixture {
 public:
  explicit SceneFixture(int robots = 1) {
    for (int i = 0; i < robots; ++i) {
      ProgramBuilder b;
      h.AddProgram(b.Finish());
    }
    h.engine.EnterSimulationMode();
  }

  // Adds an object of the kind at (x, y) with radius or width `size1`.
  CThing& Add(std::int32_t kind, float x, float y, float size1, float size2 = 0.0f) {
    auto thing = NewThing(kind);
    thing->m_x = x;
    thing->m_y = y;
    thing->m_size1 = size1;
    thing->m_size2 = size2;
    return *AddToField(h.field, std::move(thing));
  }

  void PlaceRobot(int i, float x, float y, float heading = 0.0f) {
    h.engine.robots()[i].x = x;
    h.engine.robots()[i].y = y;
    h.engine.robots()[i].heading = heading;
  }

  bool Build() { return view3d.Build3DScene(device); }
  Scene3D::C3DScene& scene() { return view3d.Scene(); }

  EngineHarness h;
  RecordingWarnings warnings;
  RecordingViewState view;
  Scene3D::NullDevice device{{800, 600}};
  Scene3D::FieldScene3D view3d{h.engine, view, "texture", &warnings};
};
