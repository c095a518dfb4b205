#pragma once

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

// For its lifetime, the calling thread is held to the processor it runs on
// and `busy` threads spin on that same processor: the program under test
// gets a share of one core, as on a machine loaded with more busy processes
// than it has cores, and its run falls behind its clock.
class BusyCore {
 public:
  explicit BusyCore(int busy) {
    pthread_getaffinity_np(pthread_self(), sizeof(previous_), &previous_);
    CPU_ZERO(&one_);
    CPU_SET(static_cast<unsigned>(sched_getcpu()), &one_);
    pthread_setaffinity_np(pthread_self(), sizeof(one_), &one_);
    for (int i = 0; i < busy; ++i) {
      threads_.emplace_back([this] {
        pthread_setaffinity_np(pthread_self(), sizeof(one_), &one_);
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~BusyCore() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
    pthread_setaffinity_np(pthread_self(), sizeof(previous_), &previous_);
  }
  BusyCore(const BusyCore&) = delete;
  BusyCore& operator=(const BusyCore&) = delete;

 private:
  cpu_set_t previous_{};
  cpu_set_t one_{};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};
