#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "program/Archive.h"
#include "program/BlockKinds.h"

// One flow-chart block. Links are plain, non-owning pointers into the
// program's block list; they are stored as list indices (m_n...Index).
class CBlock {
 public:
  static constexpr ArchiveClass kArchiveClass{"CBlock", 0};

  // The undo record of one block: kind, int parameter, float parameter as
  // its bits, var flags, port, row, column, branch, then the four link
  // indices (48 bytes).
  using UndoRecord = std::array<std::int32_t, 12>;

  CBlock() = default;  // as an archive creates it before loading
  CBlock(std::int32_t kind, std::int32_t row, std::int32_t column, std::int32_t branch,
         CBlock* prev, CBlock* prev2);
  CBlock(const UndoRecord& record, std::string name);
  CBlock(const CBlock&) = default;
  CBlock& operator=(const CBlock&) = default;

  void ResetToKindDefaults();
  // The defaults a block receives when it is placed into a program.
  void ApplyInsertionDefaults();

  UndoRecord ToUndoRecord() const;

  void Serialize(ArchiveWriter& ar) const;
  void Serialize(ArchiveReader& ar);

  std::int32_t m_nKind = 0;
  std::int32_t m_nParam = 0;
  float m_fParam = 0.0f;
  std::string m_strName;  // UTF-8
  std::int32_t m_nVarFlags = 0;
  std::int32_t m_nPort = 0;
  std::int32_t m_nRow = 0;
  std::int32_t m_nColumn = 0;
  std::int32_t m_nBranch = 0;
  std::int32_t m_nNextIndex = -1;
  std::int32_t m_nElseIndex = -1;
  std::int32_t m_nPrevIndex = -1;
  std::int32_t m_nPrev2Index = -1;
  CBlock* m_pNext = nullptr;
  CBlock* m_pElse = nullptr;
  CBlock* m_pPrev = nullptr;
  CBlock* m_pPrev2 = nullptr;
};

// Bits of m_nVarFlags.
inline constexpr std::int32_t kVarFlagParam = 1;  // m_nParam names a general variable
inline constexpr std::int32_t kVarFlagFloat = 2;  // trunc(m_fParam) names a general variable

// A program: its block list, start block first, end block last.
using BlockList = std::vector<std::unique_ptr<CBlock>>;
