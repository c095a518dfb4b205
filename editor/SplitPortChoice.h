#pragma once

#include <cstdint>

// Kinds whose port index is the main port alone (no secondary letter).
bool IsSingleIndexPortKind(std::int32_t kind);

// A port chosen as a main port P1..P8 plus, for kinds with secondary
// ports, a secondary letter (none, B, C, D) behind a check box, over the
// full list of the controller model's port names for the kind. The port
// index is secondary + 4 x main, or the main index alone for single-index
// kinds. An index with no entry in the full list (a model names fewer
// ports) leaves the full list without a choice.
class SplitPortChoice {
 public:
  SplitPortChoice(bool singleIndex, int fullListSize, int portIndex);

  // A choice in the full list: main and secondary follow; the box is
  // ticked when the secondary is not none.
  void SetPortIndex(int portIndex);
  void SetMain(int main);
  void SetSecondary(int secondary);
  // Clearing the box sets the secondary to none.
  void SetSecondaryTicked(bool ticked);

  int PortIndex() const { return portIndex_; }
  // The main and secondary combos' choices; -1 shows none.
  int Main() const;
  int Secondary() const;
  bool SecondaryTicked() const { return ticked_; }
  // Whether the port index names an entry of the full list.
  bool HasEntry() const { return portIndex_ >= 0 && portIndex_ < fullListSize_; }

 private:
  void Recompute();

  bool singleIndex_;
  int fullListSize_;
  int portIndex_;
  int main_ = -1;
  int secondary_ = -1;
  bool ticked_ = false;
};
