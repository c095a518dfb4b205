// Reaches lent to a record set aside: each record reads what it had, however
// the other changes its own.
#include <gtest/gtest.h>

#include <vector>

#include "fieldview/LayerReaches.h"

namespace {

using Reach = LayerReaches::Reach;

// A reach of one unit at x = `at`; nullopt for a negative `at`.
Reach At(int at) { return at < 0 ? std::nullopt : Reach(DeviceRect{at, 1, at, 0}); }

std::vector<int> Read(const LayerReaches& reaches) {
  std::vector<int> read;
  for (std::size_t i = 0; i < reaches.size(); ++i) read.push_back(reaches[i] ? reaches[i]->left : -1);
  return read;
}

LayerReaches Made(std::initializer_list<int> values) {
  LayerReaches reaches;
  for (const int value : values) reaches.ChangeFrom(reaches.size()).push_back(At(value));
  return reaches;
}

TEST(LayerReaches, TheLenderGrowsPastThePartLentWithoutACopy) {
  LayerReaches present = Made({1, 2, 3});
  present.ChangeFrom(3).reserve(8);
  const Reach* memory = present.ChangeFrom(3).data();
  const LayerReaches aside = present.Lend();
  present.ChangeFrom(3).push_back(At(4));
  present.ChangeFrom(3).push_back(At(-1));
  EXPECT_EQ(Read(present), (std::vector<int>{1, 2, 3, 4, -1}));
  EXPECT_EQ(Read(aside), (std::vector<int>{1, 2, 3}));
  // Erasing and writing past the part lent leave the other's part as it is.
  present.ChangeFrom(4).erase(present.ChangeFrom(4).begin() + 4);
  present.ChangeFrom(3)[3] = At(5);
  EXPECT_EQ(Read(present), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Read(aside), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(present.ChangeFrom(3).data(), memory) << "no copy";
  // Changed within the part lent, the lender keeps its memory; the other reads a copy.
  present.ChangeFrom(0)[0] = At(6);
  EXPECT_EQ(present.ChangeFrom(0).data(), memory);
  EXPECT_EQ(Read(present), (std::vector<int>{6, 2, 3, 5}));
  EXPECT_EQ(Read(aside), (std::vector<int>{1, 2, 3}));
}

TEST(LayerReaches, WhoeverChangesThePartLentFirstLeavesTheOtherItsReaches) {
  {
    LayerReaches present = Made({1, 2, 3});
    const LayerReaches aside = present.Lend();
    present.ChangeFrom(3).push_back(At(4));
    present.ChangeFrom(1)[1] = At(7);
    present.ChangeFrom(0).insert(present.ChangeFrom(0).begin(), At(0));
    EXPECT_EQ(Read(present), (std::vector<int>{0, 1, 7, 3, 4}));
    EXPECT_EQ(Read(aside), (std::vector<int>{1, 2, 3}));
  }
  {
    LayerReaches present = Made({1, 2, 3});
    LayerReaches aside = present.Lend();
    present.ChangeFrom(3).push_back(At(4));
    // The record set aside comes back and changes what it has.
    aside.ChangeFrom(3).push_back(At(9));
    aside.ChangeFrom(0)[0] = At(8);
    EXPECT_EQ(Read(aside), (std::vector<int>{8, 2, 3, 9}));
    EXPECT_EQ(Read(present), (std::vector<int>{1, 2, 3, 4}));
  }
}

TEST(LayerReaches, ABorrowerLeftAloneOwnsItsPartAndLendsIt) {
  LayerReaches aside;
  {
    LayerReaches present = Made({1, 2, 3});
    aside = present.Lend();
    present.ChangeFrom(3).push_back(At(4));
  }
  EXPECT_EQ(Read(aside), (std::vector<int>{1, 2, 3}));
  const LayerReaches again = aside.Lend();
  aside.ChangeFrom(3).push_back(At(6));
  EXPECT_EQ(Read(aside), (std::vector<int>{1, 2, 3, 6}));
  EXPECT_EQ(Read(again), (std::vector<int>{1, 2, 3}));
}

}  // namespace
