// Reads arbitrary bytes as a field clipboard block. A block that reads
// writes back as the objects it held and reads again to the same bytes.
#include <cstddef>
#include <cstdint>

#include "fieldview/FieldClipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto things = DecodeFieldClipboard({data, size});
  if (!things) return 0;
  std::vector<CThing*> pointers;
  for (const auto& thing : *things) pointers.push_back(thing.get());
  const Bytes stored = EncodeFieldClipboard(pointers);
  const auto again = DecodeFieldClipboard(stored);
  if (!again || again->size() != things->size()) __builtin_trap();
  std::vector<CThing*> againPointers;
  for (const auto& thing : *again) againPointers.push_back(thing.get());
  if (EncodeFieldClipboard(againPointers) != stored) __builtin_trap();
  return 0;
}
