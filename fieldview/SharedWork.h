#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "fieldview/PartsSharing.h"

// Work shared with threads of the application's pool: `work(0)` runs on
// the calling thread, `work(1)` up to `work(helpers)` on pool threads, and
// the call returns once every one of them that started has finished. A
// helper that has not started by the time the calling thread is done
// starts no more, so the caller never waits on a busy pool; the work must
// take its tasks from a common store so that whoever runs does them all.
void ShareWork(int helpers, const std::function<void(int helper)>& work);

// How many pool threads help draw a batch of `pieces`: one fewer than the
// processors the process may run on, at most seven, however busy the
// machine is; fewer for a batch too small to give each a fair share.
int DrawingHelpers(std::size_t pieces);

// Parts shared with threads of the application's pool (ShareWork, HelpersFor).
PartsSharing& PoolSharing();

// How many pool threads help with `parts` equal parts of a task: one for
// every `partsPerHelper` of them, at most one fewer than the processors the
// process may run on, and at most seven.
int HelpersFor(std::size_t parts, std::size_t partsPerHelper);

// `from` copied into `to` (the shorter's length), a large copy in parts by
// the calling thread and pool threads: a picture of the whole window is
// megabytes, more than one thread copies in the time a gesture is given.
void CopyShared(std::span<std::byte> to, std::span<const std::byte> from);

// `rows` rows of `width` 32-bit pixels, the first at `first` and each
// `stride` bytes after the one before, all set to `pixel`; a large area in
// parts of whole rows by the calling thread and pool threads, as a copy.
void FillShared(std::byte* first, std::size_t stride, std::size_t rows, std::size_t width, std::uint32_t pixel);
