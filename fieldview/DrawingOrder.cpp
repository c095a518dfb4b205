#include "fieldview/DrawingOrder.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The side of the squares of pixels in which the boxes meeting a box are
// looked for: about as large as a small piece.
constexpr int kCell = 64;

bool Empty(const DrawingOrder::Box& b) { return b.right < b.left || b.bottom < b.top; }

bool Meet(const DrawingOrder::Box& a, const DrawingOrder::Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Floor division, for boxes that start left of or above the first.
int CellOf(long long offset) { return static_cast<int>(offset >= 0 ? offset / kCell : (offset - kCell + 1) / kCell); }

}  // namespace

DrawingOrder::DrawingOrder(std::span<const Box> boxes) : waitingOn_(boxes.size(), 0), laterFrom_(boxes.size() + 1, 0) {
  // The squares of pixels the boxes cover, each listing the pieces whose
  // box covers it in order: those before a piece there are the earlier
  // pieces that may meet it.
  int left = 0, top = 0, right = -1, bottom = -1;
  bool any = false;
  for (const Box& b : boxes) {
    if (Empty(b)) continue;
    left = any ? std::min(left, b.left) : b.left;
    top = any ? std::min(top, b.top) : b.top;
    right = any ? std::max(right, b.right) : b.right;
    bottom = any ? std::max(bottom, b.bottom) : b.bottom;
    any = true;
  }
  if (!any) return;
  const auto columns = static_cast<std::size_t>(CellOf(static_cast<long long>(right) - left)) + 1;
  const auto rows = static_cast<std::size_t>(CellOf(static_cast<long long>(bottom) - top)) + 1;
  struct Cells {
    std::size_t c0, c1, r0, r1;
  };
  std::vector<Cells> covered(boxes.size());
  std::vector<std::uint32_t> cellFrom(columns * rows + 1, 0);
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    const Box& b = boxes[j];
    if (Empty(b)) continue;
    Cells& c = covered[j];
    c = {static_cast<std::size_t>(CellOf(static_cast<long long>(b.left) - left)),
         static_cast<std::size_t>(CellOf(static_cast<long long>(b.right) - left)),
         static_cast<std::size_t>(CellOf(static_cast<long long>(b.top) - top)),
         static_cast<std::size_t>(CellOf(static_cast<long long>(b.bottom) - top))};
    for (std::size_t r = c.r0; r <= c.r1; ++r) {
      for (std::size_t col = c.c0; col <= c.c1; ++col) ++cellFrom[r * columns + col + 1];
    }
  }
  for (std::size_t i = 0; i + 1 < cellFrom.size(); ++i) cellFrom[i + 1] += cellFrom[i];
  std::vector<std::uint32_t> inCells(cellFrom.back());
  std::vector<std::uint32_t> cellEnd(cellFrom.begin(), cellFrom.end() - 1);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> meetings;  // earlier, later
  // The last piece an earlier piece was found to meet: each pair once.
  std::vector<std::uint32_t> metBy(boxes.size(), UINT32_MAX);
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    const Box& b = boxes[j];
    if (Empty(b)) continue;
    ++left_;
    const auto piece = static_cast<std::uint32_t>(j);
    const Cells& c = covered[j];
    for (std::size_t r = c.r0; r <= c.r1; ++r) {
      for (std::size_t col = c.c0; col <= c.c1; ++col) {
        const std::size_t cell = r * columns + col;
        for (std::uint32_t at = cellFrom[cell]; at < cellEnd[cell]; ++at) {
          const std::uint32_t i = inCells[at];
          if (metBy[i] == piece || !Meet(boxes[i], b)) continue;
          metBy[i] = piece;
          meetings.emplace_back(i, piece);
        }
        inCells[cellEnd[cell]++] = piece;
      }
    }
  }
  for (const auto& [earlier, later] : meetings) {
    ++laterFrom_[earlier + 1];
    ++waitingOn_[later];
  }
  for (std::size_t j = 0; j < boxes.size(); ++j) laterFrom_[j + 1] += laterFrom_[j];
  later_.resize(meetings.size());
  std::vector<std::uint32_t> filled(laterFrom_.begin(), laterFrom_.end() - 1);
  for (const auto& [earlier, later] : meetings) later_[filled[earlier]++] = later;
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    if (!Empty(boxes[j]) && waitingOn_[j] == 0) free_.push_back(static_cast<std::uint32_t>(j));
  }
  std::make_heap(free_.begin(), free_.end(), std::greater<>());
}

std::optional<std::size_t> DrawingOrder::Take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !free_.empty() || left_ == 0; });
  if (left_ == 0) return std::nullopt;
  std::pop_heap(free_.begin(), free_.end(), std::greater<>());
  const std::uint32_t piece = free_.back();
  free_.pop_back();
  if (--left_ == 0) freed_.notify_all();  // those waiting have nothing left to take
  return piece;
}

void DrawingOrder::Done(std::size_t piece) {
  std::size_t freed = 0;
  {
    const std::lock_guard lock(mutex_);
    for (std::uint32_t i = laterFrom_[piece]; i < laterFrom_[piece + 1]; ++i) {
      const std::uint32_t later = later_[i];
      if (--waitingOn_[later] != 0) continue;
      free_.push_back(later);
      std::push_heap(free_.begin(), free_.end(), std::greater<>());
      ++freed;
    }
  }
  if (freed > 1) {
    freed_.notify_all();
  } else if (freed == 1) {
    freed_.notify_one();
  }
}
