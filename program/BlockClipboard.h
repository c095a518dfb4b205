#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "program/Archive.h"

// The private clipboard format of blocks and programs.
inline constexpr std::string_view kBlockClipFormat = "CRVN70ClipFormat";

// The system clipboard as the program document uses it: bytes under a
// private format name. The windows put the real clipboard behind it.
class BlockClipboard {
 public:
  virtual ~BlockClipboard() = default;

  // Replaces the clipboard's contents; false when it could not take them.
  virtual bool SetData(std::string_view format, const Bytes& bytes) = 0;

  enum class Status { Unavailable, Absent, Present };
  struct Contents {
    Status status = Status::Absent;  // Unavailable: the clipboard could not be opened
    Bytes bytes;
  };
  virtual Contents GetData(std::string_view format) const = 0;
  // Whether the clipboard holds the format, without taking its bytes.
  virtual bool HasFormat(std::string_view format) const { return GetData(format).status == Status::Present; }
};

// A clipboard in memory, for the tests and the command-line tools.
class MemoryBlockClipboard : public BlockClipboard {
 public:
  bool SetData(std::string_view format, const Bytes& bytes) override {
    if (!accepting) return false;
    data.clear();
    data[std::string(format)] = bytes;
    return true;
  }
  Contents GetData(std::string_view format) const override {
    if (!open) return {Status::Unavailable, {}};
    const auto found = data.find(std::string(format));
    if (found == data.end()) return {Status::Absent, {}};
    return {Status::Present, found->second};
  }

  std::map<std::string, Bytes, std::less<>> data;
  bool open = true;       // false: the clipboard cannot be opened
  bool accepting = true;  // false: no memory for new contents
};
