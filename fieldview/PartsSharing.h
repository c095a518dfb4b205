#pragma once

#include <cstddef>
#include <functional>

// Work in equal parts that threads of the program's pool may share with the
// calling thread: `work(0)` runs on the calling thread, `work(1)` and on on
// helpers, a helper for every `partsPerHelper` parts; each takes its parts
// from a common store until none is left, and the call returns once all
// that started are done.
class PartsSharing {
 public:
  virtual ~PartsSharing() = default;
  virtual void Share(std::size_t parts, std::size_t partsPerHelper, const std::function<void(int helper)>& work) = 0;
};

// As `sharing` shares it; without one the calling thread does every part.
inline void ShareParts(PartsSharing* sharing, std::size_t parts, std::size_t partsPerHelper,
                       const std::function<void(int helper)>& work) {
  if (sharing) {
    sharing->Share(parts, partsPerHelper, work);
  } else {
    work(0);
  }
}
