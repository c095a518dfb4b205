#pragma once

#include <gtest/gtest.h>

#include "tests/editor/ChartTestSupport.h"

using Events = std::vector<std::string>;

// Program 0: start 0, A 1, if 2 (then: B 3; else: placeholder 4), join 5,
// end 6. Its root sits at chart x 137 (137 left, 89 right), A's box spans
// y 67-113, B's box x 9-105 and y 199-245, the if's then-entry runs down x
// 57 from y 156 to 199. The mouse actions take chart points; at zoom 1
// with nothing scrolled a client point is the chart point plus 30 each way.
struct ControllerTest : ::testing::Test {
  FakeWindow window;
  RecordingListener listener;
  std::vector<std::unique_ptr<BlockList>> lists;
  std::vector<const BlockList*> names{nullptr};
  ProgramFlowController control{window};
  CBlock *a = nullptr, *b = nullptr, *ifBlock = nullptr;

  ControllerTest() {
    control.SetBoxImageSizes(kSizes);
    control.SetListener(&listener);
    control.OnSize(800, 600);
    ProgramBuilder p;
    a = &p.Add(BLOCK_FORWARD);
    ifBlock = &p.If("1", [&] { b = &p.Add(BLOCK_TURN); });
    Add(p.Finish());
  }

  BlockList& Add(BlockList program) {
    lists.push_back(std::make_unique<BlockList>(std::move(program)));
    names.insert(names.end() - 1, lists.back().get());
    listener.programs = names.data();
    control.AddProgram(lists.back().get());
    return *lists.back();
  }

  // Mouse actions at chart points.
  std::pair<int, int> Client(int x, int y) const {
    const ProgramFlowCtrlInter::PointF client = control.ChartToClient(x, y);
    return {static_cast<int>(client.x), static_cast<int>(client.y)};
  }
  void Move(int x, int y, bool left = true) {
    const auto [cx, cy] = Client(x, y);
    control.OnMouseMove(cx, cy, left);
  }
  void Press(int x, int y) {
    const auto [cx, cy] = Client(x, y);
    control.OnMouseMove(cx, cy, false);
    control.OnLButtonDown(cx, cy);
  }
  void Release(int x, int y) {
    const auto [cx, cy] = Client(x, y);
    control.OnLButtonUp(cx, cy);
  }
  // Presses on A and drags it far enough to start.
  void DragA() {
    Press(137, 90);
    Move(137, 100);
    ASSERT_TRUE(control.Dragging());
    listener.Take();
  }
};

