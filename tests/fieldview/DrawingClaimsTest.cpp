// Boxes of a picture claimed by threads drawing at once: refused while
// they meet a box held, given again once it is released.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fieldview/DrawingClaims.h"

TEST(DrawingClaims, ABoxMeetingOneHeldIsRefusedUntilItIsReleased) {
  using Box = DrawingClaims::Box;
  const Box held{10, 10, 19, 19};
  struct Case {
    Box box;
    bool given;
  };
  const Case cases[] = {
      {{20, 10, 29, 19}, true},   // beside it, the columns after its last
      {{0, 0, 9, 9}, true},       // at its corner, apart
      {{19, 19, 25, 25}, false},  // sharing its last pixel
      {{0, 12, 10, 14}, false},   // reaching its first column
      {{12, 12, 14, 14}, false},  // within it
      {{0, 0, 40, 40}, false},    // around it
      {held, false},
  };
  for (const Case& c : cases) {
    DrawingClaims claims;
    ASSERT_TRUE(claims.Claim(held));
    EXPECT_EQ(claims.Claim(c.box), c.given) << c.box.left << "," << c.box.top << " " << c.box.right << "," << c.box.bottom;
    claims.Release(held);
    EXPECT_TRUE(claims.Claim(held));
  }
}

TEST(DrawingClaims, OnlyTheBoxReleasedIsGivenBack) {
  DrawingClaims claims;
  const DrawingClaims::Box a{0, 0, 9, 9};
  const DrawingClaims::Box b{5, 20, 14, 29};
  ASSERT_TRUE(claims.Claim(a));
  ASSERT_TRUE(claims.Claim(b));
  claims.Release(a);
  EXPECT_FALSE(claims.Claim({0, 15, 9, 25}));  // still meets b
  EXPECT_TRUE(claims.Claim({0, 0, 4, 4}));
}

// Threads claiming boxes of one row of pixels: no two ever hold a pixel at
// once, which each thread checks by marking the pixels it holds.
TEST(DrawingClaims, ThreadsNeverHoldAPixelTogether) {
  DrawingClaims claims;
  constexpr int kWidth = 64;
  std::vector<std::atomic<int>> holders(kWidth);
  std::atomic<bool> shared{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        const int left = (i * 7 + t * 13) % (kWidth - 8);
        const DrawingClaims::Box box{left, 0, left + 7, 0};
        if (!claims.Claim(box)) continue;
        for (int x = box.left; x <= box.right; ++x) {
          if (holders[static_cast<std::size_t>(x)].fetch_add(1) != 0) shared = true;
        }
        for (int x = box.left; x <= box.right; ++x) holders[static_cast<std::size_t>(x)].fetch_sub(1);
        claims.Release(box);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(shared);
}
