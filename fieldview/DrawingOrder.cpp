#include "fieldview/DrawingOrder.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The side of the squares of pixels by which pieces are found to meet:
// small beside a piece, so that few pieces that do not meet share one.
constexpr int kSquare = 32;

bool Empty(const DrawingOrder::Box& b) { return b.right < b.left || b.bottom < b.top; }

// Floor division, for boxes that start left of or above the first.
std::size_t SquareOf(long long offset) {
  return static_cast<std::size_t>(offset >= 0 ? offset / kSquare : (offset - kSquare + 1) / kSquare);
}

constexpr std::uint32_t kNone = UINT32_MAX;

}  // namespace

DrawingOrder::DrawingOrder(std::span<const Box> boxes) : waitingOn_(boxes.size(), 0), laterFrom_(boxes.size() + 1, 0) {
  // Pieces are known to meet by the squares of pixels their boxes cover:
  // a piece waits for the last earlier piece on each of its squares. Two
  // pieces that meet share a square, and the pieces on a square are drawn
  // one after another in order, so the later waits for the earlier.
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
  const std::size_t columns = SquareOf(static_cast<long long>(right) - left) + 1;
  const std::size_t rows = SquareOf(static_cast<long long>(bottom) - top) + 1;
  std::vector<std::uint32_t> last(columns * rows, kNone);  // per square: the last piece on it so far
  std::vector<std::pair<std::uint32_t, std::uint32_t>> meetings;  // earlier, later
  // The last piece an earlier piece was found to meet: each pair once.
  std::vector<std::uint32_t> metBy(boxes.size(), kNone);
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    const Box& b = boxes[j];
    if (Empty(b)) continue;
    ++left_;
    const auto piece = static_cast<std::uint32_t>(j);
    const std::size_t c0 = SquareOf(static_cast<long long>(b.left) - left);
    const std::size_t c1 = SquareOf(static_cast<long long>(b.right) - left);
    const std::size_t r0 = SquareOf(static_cast<long long>(b.top) - top);
    const std::size_t r1 = SquareOf(static_cast<long long>(b.bottom) - top);
    for (std::size_t r = r0; r <= r1; ++r) {
      std::uint32_t* row = last.data() + r * columns;
      for (std::size_t c = c0; c <= c1; ++c) {
        const std::uint32_t earlier = std::exchange(row[c], piece);
        if (earlier == kNone || metBy[earlier] == piece) continue;
        metBy[earlier] = piece;
        meetings.emplace_back(earlier, piece);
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
