/*
 * Keeps a port index and its main and secondary combo values in step. SetPortIndex splits an index
 * into the two parts, and setting either part rebuilds the index through Recompute.
 */
#include "editor/SplitPortChoice.h"

#include <algorithm>
#include <array>

namespace {
constexpr int kMainPorts = 8;
constexpr int kSecondaries = 4;
constexpr std::array<std::int32_t, 17> kSingleIndexKinds{33, 34, 35, 36, 47, 50, 51, 52, 56,
                                                      62, 64, 65, 66, 67, 68, 69, 70};
}  // namespace

bool IsSingleIndexPortKind(std::int32_t kind) {
  return std::ranges::find(kSingleIndexKinds, kind) != kSingleIndexKinds.end();
}

SplitPortChoice::SplitPortChoice(bool singleIndex, int fullListSize, int portIndex)
    : singleIndex_(singleIndex), fullListSize_(fullListSize), portIndex_(portIndex) {
  SetPortIndex(portIndex);
}

void SplitPortChoice::SetPortIndex(int portIndex) {
  portIndex_ = portIndex;
  if (portIndex < 0) {
    main_ = -1;
    secondary_ = -1;
  } else if (singleIndex_) {
    main_ = portIndex;
    secondary_ = 0;
  } else {
    // For example, index 13 gives main 3 and secondary 1, and so is ticked.
    main_ = portIndex / kSecondaries;
    secondary_ = portIndex % kSecondaries;
  }
  // Single-index kinds always end up unticked, since their secondary is 0.
  ticked_ = secondary_ > 0;
}

void SplitPortChoice::SetMain(int main) {
  main_ = main;
  Recompute();
}

void SplitPortChoice::SetSecondary(int secondary) {
  secondary_ = secondary;
  Recompute();
}

void SplitPortChoice::SetSecondaryTicked(bool ticked) {
  ticked_ = ticked;
  // Ticking alone leaves the index unchanged until a secondary is chosen.
  if (!ticked) {
    secondary_ = 0;
    Recompute();
  }
}

// Out-of-range parts read as -1, so the combo shows no choice while the index is kept.
int SplitPortChoice::Main() const { return main_ >= 0 && main_ < kMainPorts ? main_ : -1; }

int SplitPortChoice::Secondary() const { return secondary_ >= 0 && secondary_ < kSecondaries ? secondary_ : -1; }

void SplitPortChoice::Recompute() {
  // A combo that shows no choice counts as its first entry.
  const int main = std::max(main_, 0);
  // For example, main 2 with secondary -1 gives 0 + 4 × 2 = 8.
  portIndex_ = singleIndex_ ? main : std::max(secondary_, 0) + kSecondaries * main;
}
