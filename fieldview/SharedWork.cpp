#include "fieldview/SharedWork.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr int kMostHelpers = 3;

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

int DrawingHelpers() {
  // Only processors that stand idle help: on a busy machine a helper may
  // wait its turn longer than the work it takes on.
  const int processors = QThread::idealThreadCount();
  double load = 0.0;
  if (getloadavg(&load, 1) != 1) load = 0.0;
  const int idle = processors - static_cast<int>(std::ceil(load));
  return std::clamp(idle - 1, 0, kMostHelpers);
}
