/*
 * Writes the selected objects as one archive stream of a count followed by each object, and reads
 * such a block back into owned objects. Any exception while reading gives an empty result.
 */
#include "fieldview/FieldClipboard.h"

Bytes EncodeFieldClipboard(std::span<CThing* const> selection) {
  ArchiveWriter ar;
  ar.PutCount(static_cast<std::uint32_t>(selection.size()));
  for (const CThing* thing : selection) {
    ar.BeginNewObject(CThing::kArchiveClass, thing);
    thing->Serialize(ar);
  }
  return ar.TakeBytes();
}

std::optional<std::vector<std::unique_ptr<CThing>>> DecodeFieldClipboard(std::span<const std::uint8_t> bytes) {
  try {
    ArchiveReader ar(bytes, {&CThing::kArchiveClass});
    return ReadObjectList<CThing>(ar);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
