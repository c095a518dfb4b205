/*
 * Writes and reads the field body: a version number, the tag when the version is 2, then each
 * object list in turn. ReadFieldBody fills a fresh set of lists and moves it into the caller's
 * field only after every list has been read. LoadFieldBody clears the field first and turns the
 * two kinds of exception into load results. kFieldFileKind checks only the head to decide whether
 * a file is a field at all.
 */
#include "field/FieldFile.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFieldVersion = 2;
constexpr std::int32_t kUntaggedVersion = 1;
constexpr std::string_view kFieldTag = "corvan";

const char* FaultText(FieldFileFault fault) {
  switch (fault) {
    case FieldFileFault::UnknownVersion: return "unknown field version";
    case FieldFileFault::WrongTag: return "field tag differs";
    case FieldFileFault::MissingFirstWall: return "first wall is missing";
  }
  // Reached only for a value that matches no enumerator.
  return "field file error";
}

void ReadTag(ArchiveReader& ar) {
  for (const char expected : kFieldTag) {
    // The first byte that differs from the tag throws WrongTag.
    if (ar.GetByte() != static_cast<std::uint8_t>(expected)) throw FieldFileError(FieldFileFault::WrongTag);
  }
}

ThingList ReadThingList(ArchiveReader& ar, FieldList which) {
  const std::uint32_t count = ar.GetCount();
  ThingList list;
  // Every element takes at least its two-byte tag.
  list.reserve(std::min<std::size_t>(count, ar.Remaining() / 2));
  for (std::uint32_t i = 0; i < count; ++i) {
    const ArchiveReader::Reference ref = ar.GetReference();
    // Tested before the general null check, so a null first wall counts as no field rather than as
    // a damaged one.
    if (ref.kind == ArchiveReader::Reference::Kind::Null && which == FieldList::Walls && i == 0) {
      throw FieldFileError(FieldFileFault::MissingFirstWall);
    }
    if (ref.kind != ArchiveReader::Reference::Kind::New) throw ArchiveError("field list holds a null or a repeated object");
    if (ref.cls->name != CThing::kArchiveClass.name) throw ArchiveError("field list holds an object of another class");
    auto thing = std::make_unique<CThing>();
    thing->Serialize(ar);
    list.push_back(std::move(thing));
  }
  return list;
}

bool IsFieldBodyHead(std::span<const std::uint8_t> head) {
  // The head reader knows no classes; it looks only at the version and the raw tag bytes.
  ArchiveReader ar(head, {});
  const std::int32_t version = ar.GetInt32();
  if (version == kUntaggedVersion) return true;
  return version == kFieldVersion && ar.GetRaw(kFieldTag.size()) == kFieldTag;
}

}  // namespace

// The head is 4 bytes of version plus the tag's length.
const FileKind kFieldFileKind{kMaxFieldFileBytes, 4 + kFieldTag.size(), IsFieldBodyHead};

FieldFileError::FieldFileError(FieldFileFault fault) : std::runtime_error(FaultText(fault)), fault_(fault) {}

void WriteFieldBody(ArchiveWriter& ar, FieldObjectLists& field) {
  for (auto& fire : field[FieldList::Fire]) fire->m_lit = 1;
  ar.PutInt32(kFieldVersion);
  ar.PutRaw(kFieldTag);
  for (const ThingList& list : field.lists) WriteObjectList(ar, list);
}

Bytes StoreFieldBody(FieldObjectLists& field) {
  ArchiveWriter ar;
  WriteFieldBody(ar, field);
  return ar.TakeBytes();
}

void ReadFieldBody(std::span<const std::uint8_t> body, FieldObjectLists& field) {
  ArchiveReader ar(body, {&CThing::kArchiveClass});
  const std::int32_t version = ar.GetInt32();
  if (version == kFieldVersion) {
    ReadTag(ar);
  } else if (version != kUntaggedVersion) {
    throw FieldFileError(FieldFileFault::UnknownVersion);
  }
  // Because of the temporary, a throw leaves `field` as it was on entry.
  FieldObjectLists read;
  for (int i = 0; i < kFieldListCount; ++i) read.lists[i] = ReadThingList(ar, static_cast<FieldList>(i));
  field = std::move(read);
}

FieldLoadResult LoadFieldBody(std::span<const std::uint8_t> body, FieldObjectLists& field) {
  // Cleared first so that after any failure the field is empty.
  ClearFieldLists(field);
  try {
    ReadFieldBody(body, field);
    return FieldLoadResult::Loaded;
  } catch (const FieldFileError&) {
    return FieldLoadResult::FileError;
  } catch (const ArchiveError&) {
    return FieldLoadResult::FormatError;
  }
}

std::string_view FieldLoadMessage(FieldLoadResult result) {
  switch (result) {
    case FieldLoadResult::FileError: return "文件错误！";
    case FieldLoadResult::FormatError: return "文件格式错误。";
    case FieldLoadResult::Loaded: break;
  }
  return {};
}
