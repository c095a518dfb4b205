#include "legacy/LeaveField.h"

#include <algorithm>

namespace {

// Paths compare without case, and a link stored with either separator
// names the same file.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    if (c == '\\') return '/';
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  });
  return lower;
}

}  // namespace

LeaveFieldAction DecideLeaveField(const LeaveFieldState& state) {
  if (state.builderShown) return LeaveFieldAction::LeaveBuilder;
  const std::string relative = Lower(state.relativePath);
  if (!relative.empty() && relative == Lower(state.linkedPath)) {
    if (state.fieldEdited) return LeaveFieldAction::ReturnToProgram;
    // An unedited linked field may still carry changes (a file read into
    // it, a link made); closing it must not drop them unasked.
    return state.modified ? LeaveFieldAction::AskSaveLinked : LeaveFieldAction::Close;
  }
  return state.modified ? LeaveFieldAction::AskUnlinkedSave : LeaveFieldAction::Close;
}
