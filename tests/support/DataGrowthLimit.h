#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

// While it lives, the process's data (its heap and private writable
// mappings) cannot grow by more than `bytes`: an allocation beyond fails as
// on a machine that has no more memory. What a reader was asked to read is
// then bounded by its state, not by a clock.
class DataGrowthLimit {
 public:
  explicit DataGrowthLimit(std::uint64_t bytes) {
    getrlimit(RLIMIT_DATA, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(DataSize() + bytes);
    if (saved_.rlim_max == RLIM_INFINITY || limit.rlim_cur < saved_.rlim_max) setrlimit(RLIMIT_DATA, &limit);
  }
  ~DataGrowthLimit() { setrlimit(RLIMIT_DATA, &saved_); }
  DataGrowthLimit(const DataGrowthLimit&) = delete;
  DataGrowthLimit& operator=(const DataGrowthLimit&) = delete;

  // The process's data now ("VmData"), in bytes.
  static std::uint64_t DataSize() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
      if (word == "VmData:") {
        std::uint64_t kilobytes = 0;
        status >> kilobytes;
        return kilobytes * 1024;
      }
    }
    return 0;
  }

 private:
  rlimit saved_{};
};
