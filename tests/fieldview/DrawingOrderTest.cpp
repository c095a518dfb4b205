// The order in which threads draw pieces: a piece is handed out only once
// every earlier piece whose box meets its box is drawn, pieces far apart
// are handed out together, and every piece with a box is handed out once.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "fieldview/DrawingOrder.h"

namespace {

using Box = DrawingOrder::Box;

bool Empty(const Box& b) { return b.right < b.left || b.bottom < b.top; }

bool Meet(const Box& a, const Box& b) {
  return !Empty(a) && !Empty(b) && a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// What is wrong with handing out piece `j` now, or nothing: it may come
// only after the earlier pieces it meets, never while one that meets it
// is being drawn, and once.
std::string Fault(std::span<const Box> boxes, std::size_t j, const std::vector<char>& drawn,
                  const std::vector<char>& drawing) {
  if (Empty(boxes[j])) return "a piece that draws nothing was handed out";
  if (drawn[j] || drawing[j]) return "piece " + std::to_string(j) + " was handed out twice";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (i == j || !Meet(boxes[i], boxes[j])) continue;
    if (i < j && !drawn[i]) return "piece " + std::to_string(j) + " came before piece " + std::to_string(i);
    if (drawing[i]) return "pieces " + std::to_string(i) + " and " + std::to_string(j) + " were drawn together";
  }
  return {};
}

}  // namespace

TEST(DrawingOrder, PiecesAreFreeOnceTheEarlierOnesTheyMeetAreDrawn) {
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    std::vector<std::size_t> freeAtStart;  // as handed out, before any is drawn
  };
  const Case cases[] = {
      {"apart", {{0, 0, 9, 9}, {200, 0, 209, 9}, {0, 200, 9, 209}}, {0, 1, 2}},
      {"sharing a corner pixel", {{0, 0, 99, 99}, {99, 99, 199, 199}}, {0}},
      {"side by side, no pixel shared but near", {{0, 0, 9, 9}, {10, 0, 19, 9}}, {0}},
      {"the second within the first, the third apart", {{0, 0, 99, 99}, {40, 40, 50, 50}, {300, 0, 310, 10}}, {0, 2}},
      {"a chain, each meeting the one before", {{0, 0, 99, 9}, {50, 0, 149, 9}, {100, 0, 199, 9}, {150, 0, 249, 9}}, {0}},
      {"long boxes crossing over many squares", {{0, 0, 999, 9}, {0, 500, 999, 509}, {500, 0, 509, 999}}, {0, 1}},
      {"an empty box, never handed out", {{5, 5, 4, 4}, {0, 0, 9, 9}, {3, 3, 3, 2}}, {1}},
      {"left of and above the first pixel", {{-300, -300, -290, -290}, {-295, -295, 0, 0}, {200, 200, 205, 205}}, {0, 2}},
      {"a box over all the others", {{0, 0, 9, 9}, {500, 500, 509, 509}, {0, 0, 999, 999}, {200, 200, 209, 209}}, {0, 1}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingOrder order(c.boxes);
    std::vector<char> drawn(c.boxes.size(), 0);
    std::vector<char> drawing(c.boxes.size(), 0);
    std::vector<std::size_t> taken;
    for (std::size_t n = 0; n < c.freeAtStart.size(); ++n) {
      const std::optional<std::size_t> piece = order.Take();
      ASSERT_TRUE(piece);
      EXPECT_EQ(Fault(c.boxes, *piece, drawn, drawing), "");
      drawing[*piece] = 1;
      taken.push_back(*piece);
    }
    EXPECT_EQ(taken, c.freeAtStart);
    // Drawn one at a time from here: a piece is always free until all are handed out.
    for (const std::size_t piece : taken) {
      drawing[piece] = 0;
      drawn[piece] = 1;
      order.Done(piece);
    }
    while (const std::optional<std::size_t> piece = order.Take()) {
      EXPECT_EQ(Fault(c.boxes, *piece, drawn, drawing), "");
      drawn[*piece] = 1;
      order.Done(*piece);
    }
    for (std::size_t j = 0; j < c.boxes.size(); ++j) EXPECT_EQ(drawn[j] != 0, !Empty(c.boxes[j])) << "piece " << j;
  }
}

// Threads drawing a crowd of pieces: each is drawn once, after the earlier
// ones it meets, and never while another that meets it is being drawn.
TEST(DrawingOrder, ThreadsDrawEachPieceOnceInItsOrder) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> place(0, 1900);
  std::uniform_int_distribution<int> side(0, 90);
  std::vector<Box> boxes;
  for (int i = 0; i < 1500; ++i) {
    const int x = place(random);
    const int y = place(random) / 2;
    boxes.push_back({x, y, x + side(random), y + side(random)});
    if (i % 97 == 0) boxes.push_back({0, 0, 1999, 999});  // over everything
    if (i % 89 == 0) boxes.push_back({x, y, x - 1, y});   // nothing
  }
  DrawingOrder order(boxes);
  std::mutex mutex;
  std::vector<char> drawn(boxes.size(), 0);
  std::vector<char> drawing(boxes.size(), 0);
  std::vector<std::string> faults;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      while (const std::optional<std::size_t> piece = order.Take()) {
        {
          const std::lock_guard lock(mutex);
          if (std::string fault = Fault(boxes, *piece, drawn, drawing); !fault.empty()) faults.push_back(fault);
          drawing[*piece] = 1;
        }
        std::this_thread::yield();
        {
          const std::lock_guard lock(mutex);
          drawing[*piece] = 0;
          drawn[*piece] = 1;
        }
        order.Done(*piece);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(faults.empty()) << faults.front();
  for (std::size_t j = 0; j < boxes.size(); ++j) ASSERT_EQ(drawn[j] != 0, !Empty(boxes[j])) << "piece " << j;
}
