#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "field/FieldLists.h"
#include "program/Archive.h"
#include "program/FileKind.h"

// The field body: version 2, the tag "corvan", then the thirteen object
// lists in file order, the class record "CThing" once for the whole body.
// It is the whole of a ".map" file and of "defaultmap.def", and follows
// the header of a map template. Version-1 bodies carry no tag.

// The body is not a field at all (as opposed to a damaged one).
enum class FieldFileFault {
  UnknownVersion,    // neither 1 nor 2
  WrongTag,          // version 2 without "corvan"
  MissingFirstWall,  // the first wall is a null reference
};

class FieldFileError : public std::runtime_error {
 public:
  explicit FieldFileError(FieldFileFault fault);
  FieldFileFault fault() const { return fault_; }

 private:
  FieldFileFault fault_;
};

// Relights every fire (a fire put out during a run is stored burning),
// then writes the body.
void WriteFieldBody(ArchiveWriter& ar, FieldObjectLists& field);
Bytes StoreFieldBody(FieldObjectLists& field);

// Reads a body into `field`, which it replaces only on success. Throws
// FieldFileError for a body that is no field and ArchiveError for a damaged
// one: data cut short, an element that is not a new "CThing" (null,
// back-reference, another class), a shape form of another schema.
// Bytes after the last list are not looked at.
void ReadFieldBody(std::span<const std::uint8_t> body, FieldObjectLists& field);

enum class FieldLoadResult { Loaded, FileError, FormatError };

// ReadFieldBody with the outcome sorted for the user; after a failure the
// field is empty.
FieldLoadResult LoadFieldBody(std::span<const std::uint8_t> body, FieldObjectLists& field);

// "文件错误！" for a file that is no field, "文件格式错误。" for a damaged
// one, empty for Loaded.
std::string_view FieldLoadMessage(FieldLoadResult result);

// Every file that carries a field is far smaller than this: an object
// takes about 60 bytes (a curve some more for its points), so even the
// 65,534 objects the benchmarks edit are under 4 MB. 64 MiB holds a
// million objects; a larger file is refused before it costs the memory of
// a whole field (or, as a multi-gigabyte file would, more memory than the
// machine has).
inline constexpr std::uint64_t kMaxFieldFileBytes = std::uint64_t{64} << 20;

// A ".map" file: a body of version 1, or of version 2 with its tag; any
// other head is "文件错误！", a file that is no field.
extern const FileKind kFieldFileKind;
