#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "program/ProgramList.h"
#include "tests/program/ProgramBuilder.h"

// A document of many blocks, always built the same way: one main program
// and four sub-programs that it calls, made of every statement kind with
// varied ports and parameters, ifs, every loop kind, assignments, music and
// code blocks (some longer than 255 bytes), with Chinese names throughout.
// The file and C text of the document are the same for every build.
namespace large_program {

inline constexpr int kSubPrograms = 4;

// A code block's text: several lines, a Chinese comment, and every
// eighth one longer than a one-byte length prefix can hold.
inline std::string CodeText(int n) {
  std::string code = "DDRB |= " + std::to_string(n % 8) + ";\r\n// 代码段 " + std::to_string(n) + "\r\nPORTB ^= 1;";
  if (n % 8 == 0) {
    for (int i = 0; i < 12; ++i) code += "\r\nint_1 = int_1 * 3 + " + std::to_string(i) + "; // 通用变量";
  }
  return code;
}

// Statements, ifs and loops after the builder's tail until about `blocks`
// blocks have been added; `depth` limits the nesting.
inline void AddBody(ProgramBuilder& b, int& counter, std::size_t& added, std::size_t blocks, int depth) {
  static const char* const kConditions[] = {"通用变量1>3", "光敏变量1==1 && 通用变量2<通用变量3",
                                            "超声测距变量1<30", "通用变量10!=0"};
  while (added < blocks) {
    const int n = counter++;
    if (depth > 0 && n % 23 == 5) {
      added += 2;  // the if and its join
      b.If(kConditions[n % 4], [&] { AddBody(b, counter, added, added + 6, depth - 1); },
           [&] { AddBody(b, counter, added, added + 4, depth - 1); });
      continue;
    }
    if (depth > 0 && n % 29 == 7) {
      static const std::int32_t kLoops[] = {BLOCK_WHILE, BLOCK_FOR, BLOCK_FOREVER, BLOCK_DO};
      const std::int32_t kind = kLoops[(n / 29) % 4];
      added += 2;  // the loop and its end
      CBlock& loop = b.Loop(kind, [&] {
        AddBody(b, counter, added, added + 8, depth - 1);
        b.Add(n % 2 ? BLOCK_BREAK : BLOCK_CONTINUE);
        ++added;
      });
      if (kind == BLOCK_WHILE) loop.m_strName = kConditions[(n + 1) % 4];
      if (kind == BLOCK_FOR) loop.m_nParam = n % 50;
      if (kind == BLOCK_DO) b.Tail().m_strName = kConditions[(n + 2) % 4];
      continue;
    }
    ++added;
    const std::int32_t kind = n % kTableKindCount;
    const bool structural = (kind >= BLOCK_IF && kind <= BLOCK_DO_END) || kind == BLOCK_SUBROUTINE;
    if (structural) {
      CBlock& assign = b.Add(BLOCK_ASSIGN);
      assign.m_nParam = n % 26;
      assign.m_strName = "通用变量" + std::to_string(n % 10 + 1) + "+光敏变量1*" + std::to_string(n % 7);
      continue;
    }
    CBlock& block = b.Add(kind);
    block.m_nPort = n % 4;
    block.m_nParam = n % 4;  // inside every kind's range: generating changes nothing
    block.m_fParam = static_cast<float>(n % 17) * 0.25f;
    if (kind == BLOCK_CODE) block.m_strName = CodeText(n);
    if (kind == BLOCK_MUSIC) block.m_strName = "1|2|0|1,3|4|1|0," + std::to_string(n % 28) + "|8|0|2";
    if (kind == BLOCK_AUDIO) block.m_strName = "歌曲" + std::to_string(n % 9) + ".mp3";
  }
}

// The document with about `blocks` blocks in all.
inline ProgramList Make(std::size_t blocks) {
  const std::size_t perProgram = blocks / (kSubPrograms + 1);
  int counter = 0;
  std::vector<BlockList> programs;
  ProgramBuilder main("主程序1");
  std::size_t added = 0;
  for (int sub = 1; sub <= kSubPrograms; ++sub) main.Add(BLOCK_CALL).m_nParam = sub;
  AddBody(main, counter, added, perProgram, 3);
  programs.push_back(main.Finish());
  for (int sub = 1; sub <= kSubPrograms; ++sub) {
    ProgramBuilder b("子程序" + std::to_string(sub));
    added = 0;
    AddBody(b, counter, added, perProgram, 3);
    programs.push_back(b.Finish());
  }
  ProgramList list;
  for (auto& program : programs) list.push_back(std::make_unique<BlockList>(std::move(program)));
  return list;
}

inline std::size_t BlockCount(const ProgramList& programs) {
  std::size_t count = 0;
  for (const auto& program : programs) count += program->size();
  return count;
}

}  // namespace large_program
