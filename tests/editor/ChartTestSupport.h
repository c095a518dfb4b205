/*
 * Test doubles let ProgramFlowController run without a real window or screen. FakeWindow counts
 * chart invalidations and scroll-bar changes, and it remembers the last mouse-capture request.
 * RecordingListener turns each controller notification into one text line, naming blocks by their
 * position in their program list; the fixture rebuilds its null-terminated program array each time
 * a program is added. RecordingCanvas stores every draw call in a vector per kind of call. It
 * answers size queries from a fixed table, so layout positions come out the same on every run.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/ProgramFlowController.h"
#include "tests/editor/LayoutFixture.h"

// A window that records what the controller asks of it.
struct FakeWindow : ProgramFlowWindow {
  // invalidations and scrollChanges count calls, while captured holds only the state most recently
  // requested.
  int invalidations = 0;
  bool captured = false;
  int scrollChanges = 0;
  void InvalidateChart() override { ++invalidations; }
  void SetMouseCapture(bool capture) override { captured = capture; }
  void ScrollBarsChanged() override { ++scrollChanges; }
};

// Every notification as one line of text; blocks by their list position.
struct RecordingListener : ProgramFlowController::MsgInterface {
  // This must point to a null-terminated array of program lists before any non-null block is
  // named, because Name dereferences it.
  const BlockList* const* programs = nullptr;  // to name blocks by position
  std::vector<std::string> events;

  // Name returns "-" for null and "?" for a block found in no program. Positions count within each
  // program, so blocks in different programs can share a number.
  std::string Name(const CBlock* block) const {
    if (block == nullptr) return "-";
    for (const BlockList* const* program = programs; *program != nullptr; ++program) {
      for (std::size_t i = 0; i < (*program)->size(); ++i) {
        if ((**program)[i].get() == block) return std::to_string(i);
      }
    }
    return "?";
  }
  void OnSelectionChanged(const std::vector<CBlock*>& blocks) override {
    std::string line = "selection";
    for (const CBlock* block : blocks) line += " " + Name(block);
    events.push_back(line);
  }
  // Lines read "insert <program> <above> <branch>", and drop lines use the same layout.
  void OnInsertPointChanged(int program, CBlock* above, CBlock* branch) override {
    events.push_back("insert " + std::to_string(program) + " " + Name(above) + " " + Name(branch));
  }
  void OnBlockDoubleClicked(BlockList*, CBlock* block) override { events.push_back("double " + Name(block)); }
  void OnDrop(int program, CBlock* above, CBlock* branch) override {
    events.push_back("drop " + std::to_string(program) + " " + Name(above) + " " + Name(branch));
  }
  void OnContextMenu() override { events.push_back("menu"); }
  void OnBlockClicked(BlockList*, CBlock* block) override { events.push_back("click " + Name(block)); }
  void OnProgramMoved(int from, int to) override {
    events.push_back("moved " + std::to_string(from) + " " + std::to_string(to));
  }
  // The events so far, which are then forgotten.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// A canvas that records what is drawn, with chosen image sizes.
struct RecordingCanvas : ProgramFlowCtrlInter::ChartCanvas {
  using PFIArgb = ProgramFlowCtrlInter::Argb;
  struct Image {
    ProgramFlowCtrlInter::ChartImageRef image;
    ProgramFlowCtrlInter::RectF target;
    double opacity;
  };
  struct Fill {
    ProgramFlowCtrlInter::RectF rect;
    PFIArgb colour;
  };
  struct Frame {
    int left, top, right, bottom;
    PFIArgb colour;
  };
  struct Text {
    std::string text;
    ProgramFlowCtrlInter::RectF rect;
    ProgramFlowCtrlInter::TextStyle style;
  };
  struct Stroke {
    ProgramFlowCtrlInter::ChartPath path;
    double width;
    PFIArgb colour;
  };
  struct Polygon {
    std::vector<ProgramFlowCtrlInter::PointF> points;
    PFIArgb colour;
  };

  // SizeOf looks images up with at(), so an image missing from this table throws
  // std::out_of_range.
  std::map<ProgramFlowCtrlInter::ChartImage, ProgramFlowCtrlInter::ImageSize> sizes{
      {ProgramFlowCtrlInter::ChartImage::ProgramBox, {120, 40}}, {ProgramFlowCtrlInter::ChartImage::LoopBox, {100, 50}},
      {ProgramFlowCtrlInter::ChartImage::SensorBox, {91, 44}},   {ProgramFlowCtrlInter::ChartImage::ActionBox, {96, 46}},
      {ProgramFlowCtrlInter::ChartImage::Yes, {20, 14}},         {ProgramFlowCtrlInter::ChartImage::No, {22, 16}},
      {ProgramFlowCtrlInter::ChartImage::Add, {16, 18}},
  };
  // Every kind has a 24 by 20 icon but a call.
  ProgramFlowCtrlInter::ImageSize SizeOf(const ProgramFlowCtrlInter::ChartImageRef& image) const override {
    if (image.image == ProgramFlowCtrlInter::ChartImage::KindIcon) {
      // A call's icon gets a value-initialised ImageSize.
      return image.kind == BLOCK_CALL ? ProgramFlowCtrlInter::ImageSize{} : ProgramFlowCtrlInter::ImageSize{24, 20};
    }
    return sizes.at(image.image);
  }
  void DrawImage(const ProgramFlowCtrlInter::ChartImageRef& image, const ProgramFlowCtrlInter::RectF& target,
                 double opacity) override {
    images.push_back({image, target, opacity});
  }
  void FillRect(const ProgramFlowCtrlInter::RectF& rect, PFIArgb colour) override { fills.push_back({rect, colour}); }
  void FrameRect(int left, int top, int right, int bottom, PFIArgb colour) override {
    frames.push_back({left, top, right, bottom, colour});
  }
  void DrawText(std::string_view utf8, const ProgramFlowCtrlInter::RectF& rect,
                const ProgramFlowCtrlInter::TextStyle& style) override {
    texts.push_back({std::string(utf8), rect, style});
  }
  void StrokePath(const ProgramFlowCtrlInter::ChartPath& path, double width, PFIArgb colour) override {
    strokes.push_back({path, width, colour});
  }
  void FillPolygon(std::span<const ProgramFlowCtrlInter::PointF> points, PFIArgb colour) override {
    // The span refers to the caller's storage for the duration of the call only, so the points are
    // copied into an owned vector.
    polygons.push_back({{points.begin(), points.end()}, colour});
  }

  // Each vector keeps its calls in the order they arrived, so tests can check drawing order within
  // one kind of call.
  std::vector<Image> images;
  std::vector<Fill> fills;
  std::vector<Frame> frames;
  std::vector<Text> texts;
  std::vector<Stroke> strokes;
  std::vector<Polygon> polygons;
};
