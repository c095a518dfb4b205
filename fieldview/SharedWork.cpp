#include "fieldview/SharedWork.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr int kMostHelpers = 7;
constexpr int kHelpersOnABusyMachine = 3;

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
  // On a machine with more runnable tasks than this per processor a helper
  // waits for its turn longer than the work it takes on lasts.
  constexpr double kBusiestLoad = 3.0;
  const int processors = QThread::idealThreadCount();
  double load = 0.0;
  if (getloadavg(&load, 1) != 1) load = 0.0;
  if (load > kBusiestLoad * processors) return 0;
  // While half the processors stand idle, they all help; on a busier
  // machine more helpers only wait for their turns.
  const int most = load < processors / 2.0 ? kMostHelpers : kHelpersOnABusyMachine;
  return std::clamp(processors - 1, 0, most);
}
