#include "editor/DisplayDialogModels.h"

#include "platform/DialogNumbers.h"

void AudioModel::WriteTo(CBlock& block) const {
  block.m_strName = file;
  block.m_nPort = kPort;
  block.m_nParam = volume;
}

void LedDisplayModel::WriteTo(CBlock& block) const {
  block.m_nParam = varSlot;
  block.m_nPort = portIndex;
}

LcdDisplayModel LcdDisplayModel::FromBlock(const CBlock& block) {
  return {block.m_nParam, block.m_nPort, TruncToInt(block.m_fParam)};
}

void LcdDisplayModel::WriteTo(CBlock& block) const {
  block.m_nParam = varSlot;
  block.m_nPort = portIndex;
  // An unchanged level keeps the block's own value, which a file may hold
  // as a fraction or as a level no radio shows.
  if (backlight != TruncToInt(block.m_fParam)) block.m_fParam = static_cast<float>(backlight);
}
