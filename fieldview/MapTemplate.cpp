/*
 * Writes and reads map template files: a 64-byte header text padded with zero bytes, an int32
 * version, then the field body. kMapTemplateFileKind lets a loader test a file's head before
 * reading it whole. ReadMapTemplate checks the header, then the version, then the body, and
 * reports the first failure. MapTemplateMessage turns that failure into text.
 */
#include "fieldview/MapTemplate.h"

#include <algorithm>

#include "field/FieldFile.h"

namespace {

bool IsMapTemplateHead(std::span<const std::uint8_t> head) {
  // The head must hold the header text followed by a zero byte; the head length given in
  // kMapTemplateFileKind (header size plus one) keeps index header.size() in range.
  return std::equal(kMapTemplateHeader.begin(), kMapTemplateHeader.end(), head.begin()) &&
         head[kMapTemplateHeader.size()] == 0;
}

}  // namespace

const FileKind kMapTemplateFileKind{kMaxFieldFileBytes, kMapTemplateHeader.size() + 1, IsMapTemplateHead};

Bytes StoreMapTemplate(FieldObjectLists& field) {
  ArchiveWriter ar;
  std::string header(kMapTemplateHeader);
  header.resize(kMapTemplateHeaderSize, '\0');
  ar.PutRaw(header);
  ar.PutInt32(kMapTemplateVersion);
  WriteFieldBody(ar, field);
  return ar.TakeBytes();
}

MapTemplateResult ReadMapTemplate(std::span<const std::uint8_t> bytes, FieldObjectLists& field) {
  if (bytes.size() < kMapTemplateHeaderSize) return MapTemplateResult::InvalidFormat;
  // The header's text ends at its first zero byte; what follows it is not read.
  const auto header = bytes.first(kMapTemplateHeaderSize);
  const auto end = std::find(header.begin(), header.end(), std::uint8_t{0});
  const std::string_view text(reinterpret_cast<const char*>(header.data()), static_cast<std::size_t>(end - header.begin()));
  if (text != kMapTemplateHeader) return MapTemplateResult::InvalidFormat;
  const auto rest = bytes.subspan(kMapTemplateHeaderSize);
  // A file that ends inside the version counts as an unsupported version, not an invalid format.
  if (rest.size() < 4) return MapTemplateResult::UnsupportedVersion;
  std::uint32_t stored = 0;
  // The low byte comes first: bytes 01 00 00 00 give 1.
  for (int i = 3; i >= 0; --i) stored = stored << 8 | rest[static_cast<std::size_t>(i)];
  const auto version = static_cast<std::int32_t>(stored);
  if (version != kMapTemplateVersion) return MapTemplateResult::UnsupportedVersion;
  try {
    ReadFieldBody(rest.subspan(4), field);
  } catch (const std::exception&) {
    return MapTemplateResult::DamagedBody;
  }
  return MapTemplateResult::Loaded;
}

std::string_view MapTemplateMessage(MapTemplateResult result) {
  switch (result) {
    case MapTemplateResult::InvalidFormat:
      return "无效的文件格式";
    case MapTemplateResult::UnsupportedVersion:
      return "不支持的文件版本。";
    case MapTemplateResult::DamagedBody:
      return "文件格式错误。";
    case MapTemplateResult::Loaded:
      break;
  }
  return {};
}

void AppendFieldLists(FieldObjectLists& field, FieldObjectLists&& loaded) {
  for (std::size_t i = 0; i < field.lists.size(); ++i) {
    // Lists are paired by index up to field's count; the objects are moved, and each loaded list
    // is left empty.
    ThingList& from = loaded.lists[i];
    ThingList& to = field.lists[i];
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
  }
}
