// Reads arbitrary bytes as a map template. A refused template leaves the
// field as it was; one that loads stores and loads again to the same bytes.
// A file whose head the template kind refuses must be refused as a file
// of no valid format.
#include <cstddef>
#include <cstdint>

#include "fieldview/MapTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FieldObjectLists field;
  field[FieldList::Walls].push_back(std::make_unique<CThing>());
  const MapTemplateResult result = ReadMapTemplate({data, size}, field);
  if (kMapTemplateFileKind.RefusesHead({data, size}) && result != MapTemplateResult::InvalidFormat) __builtin_trap();
  if (result != MapTemplateResult::Loaded) {
    if (field[FieldList::Walls].size() != 1) __builtin_trap();
    return 0;
  }
  const Bytes stored = StoreMapTemplate(field);
  FieldObjectLists again;
  if (ReadMapTemplate(stored, again) != MapTemplateResult::Loaded) __builtin_trap();
  if (StoreMapTemplate(again) != stored) __builtin_trap();
  return 0;
}
