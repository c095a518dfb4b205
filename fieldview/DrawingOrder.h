#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "fieldview/PixelBox.h"

// The order in which threads draw a list of pieces on one picture, each
// piece whole and once, when each touches only the pixels of a box of its
// own: a piece is free to be drawn once every earlier piece whose box
// meets its box is drawn (and any earlier piece that comes as near as a
// few dozen pixels: the pieces are placed on squares of the picture).
// Where pieces overlap they are drawn in the list's order, and every pixel
// ends as drawing the list in order leaves it; pieces apart from each
// other are drawn at once by the threads.
class DrawingOrder {
 public:
  // An empty box: the piece draws nothing.
  using Box = PixelBox;

  explicit DrawingOrder(std::span<const Box> boxes);

  // The earliest piece free to be drawn, now handed to the caller to draw.
  // While none is free but some are being drawn, waits for one of those:
  // it is always a thread that runs, so the wait ends. None once every
  // piece has been handed out.
  std::optional<std::size_t> Take();
  // The piece handed out is drawn: those that waited on it may follow.
  void Done(std::size_t piece);

 private:
  std::vector<std::uint32_t> waitingOn_;    // per piece: earlier pieces meeting it not yet drawn
  std::vector<std::uint32_t> laterFrom_;    // per piece, and one past: where its later pieces start in later_
  std::vector<std::uint32_t> later_;        // the later pieces that meet each piece
  std::vector<std::uint32_t> free_;         // a heap of the pieces free to be drawn, earliest on top
  std::size_t left_ = 0;                    // pieces not handed out yet
  std::mutex mutex_;
  std::condition_variable freed_;
};
