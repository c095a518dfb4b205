// Reads arbitrary bytes as a field body. A body that loads must store and
// load again to the same bytes.
#include <cstddef>
#include <cstdint>

#include "field/FieldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FieldObjectLists field;
  if (LoadFieldBody({data, size}, field) != FieldLoadResult::Loaded) {
    if (!AreFieldListsEmpty(field)) __builtin_trap();
    return 0;
  }
  const Bytes stored = StoreFieldBody(field);
  FieldObjectLists again;
  if (LoadFieldBody(stored, again) != FieldLoadResult::Loaded) __builtin_trap();
  if (StoreFieldBody(again) != stored) __builtin_trap();
  return 0;
}
