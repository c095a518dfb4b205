#pragma once

#include <cstddef>
#include <vector>

// Memory a process writes for the first time costs a page fault a page
// when it is first written: on a virtual machine 15 µs and more each, and
// a large list (the field layer's record of a select-all) takes thousands
// of pages. Asked for all at once, the kernel maps them in one call: about
// half the cost goes (the rest is the first write itself, which no call
// saves). Where it cannot, the pages come as they are written.

// Maps the whole pages within the bytes from `begin`, which the process
// owns and is about to write.
void MapForWriting(void* begin, std::size_t bytes);

// Room in the list for `count` more entries, mapped.
template <class T>
void ReserveMapped(std::vector<T>& list, std::size_t count) {
  if (list.capacity() - list.size() < count) list.reserve(list.size() + count);
  MapForWriting(list.data() + list.size(), count * sizeof(T));
}
