#pragma once

#include <vector>

#include "tests/program/DocumentFixture.h"
#include "tests/program/ProgramBuilder.h"

// A main program with every block kind at its defaults, in every structure
// (an if with both branches, while, for, do and forever loops), calling a
// sub-program; and that sub-program.
inline std::vector<BlockList> ProgramUsingEveryKind() {
  ProgramBuilder b;
  for (std::int32_t kind = 0; kind < kTableKindCount; ++kind) {
    const bool structural = (kind >= BLOCK_IF && kind <= BLOCK_DO_END) || kind == BLOCK_SUBROUTINE;
    if (!structural) b.Add(kind);
  }
  b.Add(BLOCK_CALL).m_nParam = 1;
  b.If("通用变量1>3", [&] { b.Add(BLOCK_DELAY_10MS); }, [&] { b.Add(BLOCK_DELAY_100MS); });
  CBlock& loop = b.Loop(BLOCK_WHILE, [&] {
    b.Add(BLOCK_CONTINUE);
    b.Add(BLOCK_BREAK);
  });
  loop.m_strName = "通用变量1<10";
  b.Loop(BLOCK_FOR, [&] { b.Add(BLOCK_TIMER); });
  b.Loop(BLOCK_DO, [&] { b.Add(BLOCK_DELAY); });
  b.Tail().m_strName = "通用变量2>0";
  b.Loop(BLOCK_FOREVER, [&] { b.Add(BLOCK_MOTOR_STOP); });
  ProgramBuilder sub("子程序1");
  sub.Add(BLOCK_DELAY_10MS);
  return ProgramsOf(b.Finish(), sub.Finish());
}
