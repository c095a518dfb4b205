#include "fieldview/SharedWork.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr int kMostHelpers = 7;
// Waking a helper and waiting for it to finish costs about as much as
// drawing a few dozen small pieces: a helper for every so many.
constexpr std::size_t kPiecesPerHelper = 64;
// A copy is shared in parts of this many bytes, a helper for every few
// of them: waking one costs about as much as copying a part.
constexpr std::size_t kCopyPart = std::size_t{256} << 10;
constexpr std::size_t kCopyPartsPerHelper = 4;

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

PartsSharing& PoolSharing() {
  class Pool final : public PartsSharing {
   public:
    void Share(std::size_t parts, std::size_t partsPerHelper, const std::function<void(int helper)>& work) override {
      ShareWork(HelpersFor(parts, partsPerHelper), work);
    }
  };
  static Pool pool;
  return pool;
}

int HelpersFor(std::size_t parts, std::size_t partsPerHelper) {
  const auto wanted = static_cast<int>(std::min<std::size_t>(parts / std::max<std::size_t>(partsPerHelper, 1), kMostHelpers));
  return std::clamp(QThread::idealThreadCount() - 1, 0, wanted);
}

int DrawingHelpers(std::size_t pieces) {
  // The work is taken in small parts from a common store, so a helper that
  // gets less of a processor on a busy machine takes fewer of them; and
  // the more threads draw, the larger the share of a busy machine that
  // the drawing gets. So every processor the process may run on helps
  // with a large drawing; a small one is drawn sooner by fewer threads
  // than the time it takes to wake them all.
  return HelpersFor(pieces, kPiecesPerHelper);
}

void CopyShared(std::span<std::byte> to, std::span<const std::byte> from) {
  const std::size_t bytes = std::min(to.size(), from.size());
  const std::size_t parts = (bytes + kCopyPart - 1) / kCopyPart;
  const int helpers = HelpersFor(parts, kCopyPartsPerHelper);
  if (helpers == 0) {
    if (bytes > 0) std::memcpy(to.data(), from.data(), bytes);
    return;
  }
  std::atomic<std::size_t> next{0};
  ShareWork(helpers, [&](int) {
    for (std::size_t part = next++; part < parts; part = next++) {
      const std::size_t at = part * kCopyPart;
      std::memcpy(to.data() + at, from.data() + at, std::min(kCopyPart, bytes - at));
    }
  });
}

void FillShared(std::byte* first, std::size_t stride, std::size_t rows, std::size_t width, std::uint32_t pixel) {
  if (rows == 0 || width == 0) return;
  const auto fillRows = [=](std::size_t from, std::size_t to) {
    for (std::size_t row = from; row < to; ++row) {
      auto* const line = reinterpret_cast<std::uint32_t*>(first + row * stride);
      std::fill_n(line, width, pixel);
    }
  };
  // Whole rows to a part, about as many bytes as a part of a copy.
  const std::size_t rowsPerPart = std::max<std::size_t>(1, kCopyPart / (width * sizeof(std::uint32_t)));
  const std::size_t parts = (rows + rowsPerPart - 1) / rowsPerPart;
  const int helpers = HelpersFor(parts, kCopyPartsPerHelper);
  if (helpers == 0) {
    fillRows(0, rows);
    return;
  }
  std::atomic<std::size_t> next{0};
  ShareWork(helpers, [&](int) {
    for (std::size_t part = next++; part < parts; part = next++) {
      fillRows(part * rowsPerPart, std::min(rows, (part + 1) * rowsPerPart));
    }
  });
}
