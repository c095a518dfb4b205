#pragma once

#include "tests/program/ProgramBuilder.h"

// A program of a little over 2,000 blocks: twelve copies of a body nested
// three deep in for loops, ifs with both branches filled and while loops.
inline void NestedBody(ProgramBuilder& b, int depth) {
  if (depth == 0) {
    b.Add(BLOCK_FORWARD);
    b.Add(BLOCK_IR_OBSTACLE).m_nParam = 1;
    b.Add(BLOCK_DELAY).m_fParam = 0.5f;
    return;
  }
  b.Loop(BLOCK_FOR, [&] {
    b.If("通用变量1>0", [&] { NestedBody(b, depth - 1); }, [&] { NestedBody(b, depth - 1); });
    b.Add(BLOCK_TURN);
    b.Loop(BLOCK_WHILE, [&] { NestedBody(b, depth - 1); });
  });
}

inline BlockList ChartBenchProgram() {
  ProgramBuilder b;
  for (int i = 0; i < 12; ++i) NestedBody(b, 3);
  return b.Finish();
}
