#include "fieldview/SharedWork.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr int kMostHelpers = 7;
// Waking a helper and waiting for it to finish costs about as much as
// drawing a few dozen small pieces: a helper for every so many.
constexpr std::size_t kPiecesPerHelper = 64;

struct Sharing {
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
  bool closed = false;
};

}  // namespace

void ShareWork(int helpers, const std::function<void(int helper)>& work) {
  const auto sharing = std::make_shared<Sharing>();
  for (int helper = 1; helper <= helpers; ++helper) {
    QThreadPool::globalInstance()->start([sharing, &work, helper] {
      {
        const std::lock_guard lock(sharing->mutex);
        if (sharing->closed) return;  // `work` may be gone: touch nothing
        ++sharing->running;
      }
      work(helper);
      const std::lock_guard lock(sharing->mutex);
      --sharing->running;
      sharing->finished.notify_all();
    });
  }
  work(0);
  std::unique_lock lock(sharing->mutex);
  sharing->closed = true;
  sharing->finished.wait(lock, [&sharing] { return sharing->running == 0; });
}

int DrawingHelpers(std::size_t pieces) {
  // The work is taken in small parts from a common store, so a helper that
  // gets less of a processor on a busy machine takes fewer of them; and
  // the more threads draw, the larger the share of a busy machine that
  // the drawing gets. So every processor the process may run on helps
  // with a large drawing; a small one is drawn sooner by fewer threads
  // than the time it takes to wake them all.
  const int processors = QThread::idealThreadCount();
  const auto wanted = static_cast<int>(std::min<std::size_t>(pieces / kPiecesPerHelper, kMostHelpers));
  return std::clamp(processors - 1, 0, wanted);
}
