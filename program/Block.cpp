/*
 * Builds, copies and stores one flow-chart block. A new block starts from its kind's defaults, and
 * an undo record rebuilds every stored field except the pointer links. The archive form writes a
 * marker byte and the same fields, with the name after the float parameter. Links travel only as
 * list indices; outside the first constructor, which sets the two back links, the pointer links
 * are left for the caller.
 */
#include "program/Block.h"

#include <bit>

namespace {

constexpr std::uint8_t kBlockMarker = 'k';

}  // namespace

CBlock::CBlock(std::int32_t kind, std::int32_t row, std::int32_t column, std::int32_t branch,
               CBlock* prev, CBlock* prev2)
    : m_nKind(kind == BLOCK_LOOP_END && prev != nullptr && prev->m_nKind == BLOCK_DO ? BLOCK_DO_END : kind),
      m_nParam(GetBlockDefaultInt(kind)),
      m_fParam(GetBlockDefaultFloat(kind)),
      m_strName(GetBlockDefaultName(kind)),
      m_nRow(row),
      m_nColumn(column),
      m_nBranch(branch),
      m_pPrev(prev),
      m_pPrev2(prev2) {}

CBlock::CBlock(const UndoRecord& record, std::string name)
    : m_nKind(record[0]),
      m_nParam(record[1]),
      m_fParam(std::bit_cast<float>(record[2])),
      m_strName(std::move(name)),
      m_nVarFlags(record[3]),
      m_nPort(record[4]),
      m_nRow(record[5]),
      m_nColumn(record[6]),
      m_nBranch(record[7]),
      m_nNextIndex(record[8]),
      m_nElseIndex(record[9]),
      m_nPrevIndex(record[10]),
      m_nPrev2Index(record[11]) {}

CBlock::UndoRecord CBlock::ToUndoRecord() const {
  return {m_nKind,   m_nParam,  std::bit_cast<std::int32_t>(m_fParam), m_nVarFlags, m_nPort,
          m_nRow,    m_nColumn, m_nBranch,    m_nNextIndex,  m_nElseIndex,
          m_nPrevIndex, m_nPrev2Index};
}

void CBlock::ResetToKindDefaults() {
  m_nParam = GetBlockDefaultInt(m_nKind);
  m_fParam = GetBlockDefaultFloat(m_nKind);
  m_strName = std::string(GetBlockDefaultName(m_nKind));
  m_nPort = 0;
  m_nVarFlags = 0;
}

void CBlock::ApplyInsertionDefaults() {
  // Only these kinds change, and only the listed fields are set over what ResetToKindDefaults or
  // the constructor left.
  switch (m_nKind) {
    case BLOCK_AUDIO:
      m_nPort = 7;
      m_nParam = 8;
      break;
    case BLOCK_UART_READ:
    case BLOCK_UART_WRITE:
    case BLOCK_COLOR_UART:
    case BLOCK_REMOTE:
      m_nPort = 7;
      break;
    case BLOCK_UART_INIT:
      m_nParam = 1;
      break;
    default:
      break;
  }
}

void CBlock::Serialize(ArchiveWriter& ar) const {
  ar.PutByte(kBlockMarker);
  ar.PutInt32(m_nKind);
  ar.PutInt32(m_nParam);
  ar.PutFloat(m_fParam);
  ar.PutString(m_strName);
  ar.PutInt32(m_nVarFlags);
  ar.PutInt32(m_nPort);
  ar.PutInt32(m_nRow);
  ar.PutInt32(m_nColumn);
  ar.PutInt32(m_nBranch);
  ar.PutInt32(m_nNextIndex);
  ar.PutInt32(m_nElseIndex);
  ar.PutInt32(m_nPrevIndex);
  ar.PutInt32(m_nPrev2Index);
}

void CBlock::Serialize(ArchiveReader& ar) {
  // Every field is read before the marker is checked, so a record with a bad marker is still
  // consumed whole and the next block starts at the right byte.
  const std::uint8_t marker = ar.GetByte();
  m_nKind = ar.GetInt32();
  m_nParam = ar.GetInt32();
  m_fParam = ar.GetFloat();
  m_strName = ar.GetString();
  m_nVarFlags = ar.GetInt32();
  m_nPort = ar.GetInt32();
  m_nRow = ar.GetInt32();
  m_nColumn = ar.GetInt32();
  m_nBranch = ar.GetInt32();
  m_nNextIndex = ar.GetInt32();
  m_nElseIndex = ar.GetInt32();
  m_nPrevIndex = ar.GetInt32();
  m_nPrev2Index = ar.GetInt32();
  // A block without its marker is kept as an empty placeholder.
  if (marker != kBlockMarker) m_nKind = BLOCK_EMPTY;
}
