// Reads arbitrary bytes as a field body. A body that loads must store and
// load again to the same bytes. A body whose head the field file kind
// refuses (opening never reads further) must be one the reader calls no
// field, with that message.
#include <cstddef>
#include <cstdint>

#include "field/FieldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FieldObjectLists field;
  const FieldLoadResult result = LoadFieldBody({data, size}, field);
  if (kFieldFileKind.RefusesHead({data, size}) && result != FieldLoadResult::FileError) __builtin_trap();
  if (result != FieldLoadResult::Loaded) {
    if (!AreFieldListsEmpty(field)) __builtin_trap();
    return 0;
  }
  const Bytes stored = StoreFieldBody(field);
  FieldObjectLists again;
  if (LoadFieldBody(stored, again) != FieldLoadResult::Loaded) __builtin_trap();
  if (StoreFieldBody(again) != stored) __builtin_trap();
  return 0;
}
