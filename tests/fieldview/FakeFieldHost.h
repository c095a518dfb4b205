#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fieldview/FieldViewCore.h"
#include "tests/field/RecordingPainter.h"
#include "tests/fieldview/FieldFixtures.h"
#include "tests/program/ProgramBuilder.h"

// A window for the field view's logic: painters that record, a message
// queue that runs what a test puts in it, and the boxes and dialogs kept.
class FakeFieldHost final : public FieldViewHost {
 public:
  std::unique_ptr<Painter> PaintFieldLayer() override {
    ++fieldLayerCalls;
    return std::make_unique<KeptRecording>(fieldLayerPaints);
  }
  std::unique_ptr<Painter> PaintFieldLayerWithin(const DeviceRect& area) override {
    ++fieldLayerCalls;
    partAreas.push_back(area);
    return std::make_unique<KeptRecording>(fieldLayerPaints);
  }
  std::int32_t IconReach() const override { return 16; }
  PartsSharing* PartsSharer() override { return nullptr; }
  std::unique_ptr<Painter> PaintFrame() override { return Recorder(frameCalls); }
  void CopyFieldLayerToFrame() override { ++copies; }
  void KeepFieldLayer() override { ++keeps; }
  void RestoreKeptFieldLayer() override { ++restores; }
  void SwapFieldLayerWithAside(int place) override { asideSwaps.push_back(place); }
  void CopyFieldLayerAside(int place) override { asideCopies.push_back(place); }
  void ShowFrame() override { ++shownFrames; }
  std::optional<DevicePoint> MousePosition() const override { return std::nullopt; }
  void ViewportChanged() override { ++viewportChanges; }
  void SetPaneText(int pane, std::string_view text) override { panes.at(static_cast<std::size_t>(pane)) = text; }
  void SetPauseButtonPaused(bool paused) override { pauseImages.push_back(paused); }
  void SetWaitCursor(bool on) override { waitCursor = on; }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon) override {
    messages.emplace_back(text);
    captions.emplace_back(caption);
  }
  void SetDocumentModified() override { modified = true; }
  // Runs the oldest queued message, if any.
  void PumpOneMessage() override {
    ++pumps;
    if (queue.empty()) return;
    auto message = std::move(queue.front());
    queue.erase(queue.begin());
    message();
  }
  bool MenuOpen() const override { return menuOpen; }
  void Sleep(int) override { ++sleeps; }
  void PostRunLoop() override { ++runLoopsPosted; }
  void PostStopCommand(int) override { ++stopsPosted; }

  std::vector<std::function<void()>> queue;
  std::array<std::string, 7> panes;
  std::vector<std::string> messages;
  std::vector<std::string> captions;
  std::vector<bool> pauseImages;
  int fieldLayerCalls = 0;
  // What each painter on the field layer drew, oldest first.
  std::vector<std::vector<std::string>> fieldLayerPaints;
  // The areas of the painters on parts of the field layer, oldest first.
  std::vector<DeviceRect> partAreas;
  int frameCalls = 0;
  int copies = 0;
  int keeps = 0;
  int restores = 0;
  std::vector<int> asideSwaps;
  std::vector<int> asideCopies;
  int shownFrames = 0;
  int viewportChanges = 0;
  int pumps = 0;
  int sleeps = 0;
  int runLoopsPosted = 0;
  int stopsPosted = 0;
  bool waitCursor = false;
  bool modified = false;
  bool menuOpen = false;

 private:
  // Keeps what it drew once it is done.
  struct KeptRecording final : RecordingPainter {
    explicit KeptRecording(std::vector<std::vector<std::string>>& kept) : kept(kept) {}
    ~KeptRecording() override { kept.push_back(std::move(calls)); }
    std::vector<std::vector<std::string>>& kept;
  };

  static std::unique_ptr<Painter> Recorder(int& count) {
    ++count;
    return std::make_unique<RecordingPainter>();
  }
};

// Dialogs that answer from the test.
class FakeDialogs final : public FieldDialogs {
 public:
  PropertyDialogResult EditObject(CThing& thing, float) override {
    edited.push_back(&thing);
    return objectResult;
  }
  bool EditStartAngles(std::array<float, kMaxMainPrograms>& degrees) override {
    shownAngles = degrees;
    if (!newAngles) return false;
    degrees = *newAngles;
    return true;
  }
  void ChooseMainPrograms(const ProgramList&, ExcludedMainPrograms& excluded) override { excluded = exclude; }

  PropertyDialogResult objectResult;
  std::vector<CThing*> edited;
  std::optional<std::array<float, kMaxMainPrograms>> newAngles;
  std::array<float, kMaxMainPrograms> shownAngles{};
  ExcludedMainPrograms exclude;
};

// The field view's logic over a fixture field, 1 cm per logical unit
// (400 by 300 cm), on a simulated clock.
struct ViewFixture : FieldFixture {
  FakeFieldHost host;
  FakeDialogs dialogs;
  SimulatedRunClock clock;
  ProgramList programs;
  FieldViewCore core{host, clock, nullptr};

  ViewFixture() {
    core.Bind(&field, &programs);
    core.SetDialogs(&dialogs);
    core.InitialUpdate(420, 320);
  }
  void AddMainPrograms(int count) {
    for (int i = 0; i < count; ++i) {
      ProgramBuilder b("主程序" + std::to_string(i + 1));
      programs.push_back(std::make_unique<BlockList>(b.Finish()));
    }
  }
  // A field point as the mouse gives it: 1 cm per unit, x past the ruler.
  static DevicePoint At(float x, float y) { return {static_cast<std::int32_t>(x) + 20, static_cast<std::int32_t>(y)}; }
  void Click(float x, float y, MouseModifiers modifiers = {}) {
    core.MousePress(At(x, y), {}, modifiers);
    core.MouseRelease(At(x, y), modifiers);
  }
  void Drag(float x0, float y0, float x1, float y1, MouseModifiers modifiers = {}) {
    core.MousePress(At(x0, y0), {}, modifiers);
    core.MouseMove(At(x1, y1), {}, {true, false, modifiers});
    core.MouseRelease(At(x1, y1), modifiers);
  }
  void MoveTo(float x, float y) { core.MouseMove(At(x, y), {}, {}); }
  void ReleaseAt(float x, float y) {
    MoveTo(x, y);
    core.MouseRelease(At(x, y), {});
  }
};
