#include "simulation/MusicBlock.h"

#include <algorithm>
#include <string_view>

#include "simulation/MusicItems.h"

namespace {

void SetNote(RobotStep& step, std::int32_t frequency) {
  step.self().note = frequency;
  if (step.heard) step.heard->PlayNote(frequency);
}

// The running note's wait goes on; once it is over the note falls silent
// and the next step reads the next item.
const CBlock* HoldNote(const CBlock& block, RobotStep& step) {
  if (WaitFor(step.program.timer, 0, step.now)) SetNote(step, 0);
  return &block;
}

}  // namespace

const CBlock* StepMusicBlock(const CBlock& block, RobotStep& step) {
  const std::string_view notes = block.m_strName;
  if (notes.empty()) return block.m_pNext;
  float& position = step.program.scratch;
  const bool waiting = step.program.timer != kNoWait;
  if (waiting) return HoldNote(block, step);
  auto at = position > 0.0f ? static_cast<std::size_t>(std::min(position, static_cast<float>(notes.size()))) : 0;
  if (at >= notes.size()) {
    position = 0.0f;
    return block.m_pNext;
  }
  const MusicItem item = NextMusicItem(notes, at);
  position = static_cast<float>(at);
  SetNote(step, item.Frequency());
  if (WaitFor(step.program.timer, item.DurationMs(), step.now)) SetNote(step, 0);
  return &block;
}
