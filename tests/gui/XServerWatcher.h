#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

// A second client of the X server that the program under test draws on,
// as a user's hand and eye: it moves the pointer and clicks through the
// server's own input path (the XTEST extension), and reads areas of the
// screen from a thread of its own. Watching sends the program nothing: no
// event, no posted call, no timer of its event loop.
class XServerWatcher {
 public:
  // Connects to $DISPLAY; see usable().
  XServerWatcher();
  ~XServerWatcher();
  XServerWatcher(const XServerWatcher&) = delete;
  XServerWatcher& operator=(const XServerWatcher&) = delete;

  // Connected, with the input extension; otherwise why not.
  bool usable() const { return problem_.isEmpty(); }
  QString problem() const { return problem_; }

  // The pointer to the point of the screen; the server has it on return.
  void MoveTo(QPoint screen);
  // A left press and release where the pointer is.
  void Click();

  // An area of the screen, read about every `period`. Reading a large
  // area keeps the server from drawing for a while: read it seldom.
  struct Area {
    QRect rect;
    std::chrono::milliseconds period;
  };
  // Reads each area from now on until Stop, each from a thread of its own;
  // a reading that differs from the area's previous one is a change, kept
  // with its time since Watch.
  void Watch(std::vector<Area> areas);
  void Stop();
  int changes(std::size_t area) const { return counts_[area].load(); }
  // The milliseconds between Watch and each change of the area.
  std::vector<std::int64_t> ChangeTimes(std::size_t area) const;

 private:
  static constexpr std::size_t kMostAreas = 4;
  void Sync();
  std::uint64_t Read(const QRect& area);
  void Loop(std::size_t area);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  QString problem_;

  std::vector<Area> areas_;
  std::chrono::steady_clock::time_point started_;
  std::atomic<bool> stop_{false};
  std::atomic<int> counts_[kMostAreas] = {};
  mutable std::mutex mutex_;
  std::vector<std::vector<std::int64_t>> times_;
  std::vector<std::thread> threads_;
};
