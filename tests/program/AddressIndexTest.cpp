/*
 * Checks the table that maps object addresses to numbers: Insert reports whether an address is new
 * and points at its stored number, Find returns the number or nullopt, and null is never held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "program/AddressIndex.h"

namespace {

// Enough addresses to make the table grow several times past its start.
TEST(AddressIndex, KeepsEveryNumberThroughGrowth) {
  std::vector<int> objects(5000);
  // A starting size of 3 forces many growths over 5000 inserts, and every number must survive each
  // one.
  AddressIndex index(3);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto [number, added] = index.Insert(&objects[i], static_cast<std::uint32_t>(i));
    ASSERT_TRUE(added) << i;
    ASSERT_EQ(*number, i);
  }
  EXPECT_EQ(index.Size(), objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(index.Find(&objects[i]), i) << i;
  const int outside = 0;
  // An address never inserted must not be found.
  EXPECT_EQ(index.Find(&outside), std::nullopt);
}

TEST(AddressIndex, AKnownAddressKeepsItsNumberAndNullIsNeverHeld) {
  int a = 0;
  int b = 0;
  AddressIndex index;
  EXPECT_TRUE(index.Insert(&a, 7).second);
  const auto [number, added] = index.Insert(&a, 9);
  EXPECT_FALSE(added);
  EXPECT_EQ(*number, 7u);
  *number = 11;  // the caller may renumber it
  EXPECT_EQ(index.Find(&a), 11u);
  EXPECT_EQ(index.Find(&b), std::nullopt);
  // A null insert yields a null pointer and adds nothing, so Size stays 1.
  EXPECT_EQ(index.Insert(nullptr, 1).first, nullptr);
  EXPECT_EQ(index.Find(nullptr), std::nullopt);
  EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
