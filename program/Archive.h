#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The object archive: the byte encoding of every program, field, template
// and recent-file list and of the private clipboard blocks. Little-endian
// primitives, length-prefixed strings (GBK on disk, UTF-8 in memory),
// counts, and object references numbered through one table per archive.

// A class that is written by reference: its name and schema number.
struct ArchiveClass {
  std::string_view name;
  std::uint16_t schema;
};

// Raised for every malformed stream: data cut short, a class the stream
// does not accept, a wrong schema, a reference to an unassigned index, or
// an element that an owning list cannot hold.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

class ArchiveWriter {
 public:
  void PutByte(std::uint8_t value);
  void PutWord(std::uint16_t value);
  void PutInt32(std::int32_t value);
  void PutDword(std::uint32_t value);
  void PutFloat(float value);
  void PutRaw(std::string_view bytes);
  void PutString(std::string_view utf8);  // stored as GBK
  void PutCount(std::uint32_t count);

  // Object references. An absent object is one word 0; a new object gets
  // its class record (first time) or class tag, takes the next index, and
  // the caller writes its fields right after. `object` identifies it for
  // later references to the same object.
  void PutNullObject();
  void BeginNewObject(const ArchiveClass& cls, const void* object);
  // A reference to an object this archive already holds; false when it
  // does not hold it (then nothing is written).
  bool PutExistingObject(const void* object);

  // Room for this many bytes in all, so that a large stream grows once.
  void Reserve(std::size_t size) { bytes_.reserve(size); }

  const Bytes& bytes() const { return bytes_; }
  Bytes TakeBytes() { return std::move(bytes_); }

 private:
  void PutIndexWord(std::uint32_t index);

  Bytes bytes_;
  std::uint32_t nextIndex_ = 1;
  std::unordered_map<std::string_view, std::uint32_t> classIndex_;
  // The class written last, so that a list of one class looks it up once.
  std::string_view lastClass_;
  std::uint32_t lastClassIndex_ = 0;
  // Every object written, with its index, in writing order. None of the
  // stored formats refers back to an object it wrote, so the list is only
  // searched (from its end) by PutExistingObject and costs no more than an
  // append per object.
  std::vector<std::pair<const void*, std::uint32_t>> objects_;
};

class ArchiveReader {
 public:
  // The reader accepts class records of exactly these classes; any other
  // class name in the stream is an archive error.
  ArchiveReader(std::span<const std::uint8_t> bytes,
                std::initializer_list<const ArchiveClass*> accepted);

  // The numbers are read inline: a block of a large file is mostly numbers.
  std::uint8_t GetByte() { return *Take(1); }
  std::uint16_t GetWord() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  std::uint32_t GetDword() {
    const std::uint8_t* p = Take(4);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  std::int32_t GetInt32() { return static_cast<std::int32_t>(GetDword()); }
  float GetFloat() {
    const std::uint32_t bits = GetDword();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Up to `count` raw bytes; fewer at the end of the stream (not an error).
  std::string GetRaw(std::size_t count);
  std::string GetString();  // returned as UTF-8
  std::uint32_t GetCount();

  struct Reference {
    enum class Kind { Null, New, Existing };
    Kind kind;
    const ArchiveClass* cls;  // New: the object's class
    std::uint32_t index;      // New: the index it took; Existing: the one named
  };
  // Any object reference. For Kind::New the caller reads the fields next.
  Reference GetReference();
  // The element of an owning list: it must be a new object of `cls`; a
  // null, a back-reference or another class is an archive error.
  void BeginNewObject(const ArchiveClass& cls);

  std::size_t Remaining() const { return bytes_.size() - pos_; }
  std::size_t Position() const { return pos_; }

 private:
  const std::uint8_t* Take(std::size_t count) {
    if (count > Remaining()) ThrowEndOfArchive();
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += count;
    return p;
  }
  [[noreturn]] static void ThrowEndOfArchive();
  std::uint32_t GetStringLength(bool& wide);
  const ArchiveClass* ReadClassRecord();
  // The class that took the index; none for an object's index or one not
  // assigned yet.
  const ArchiveClass* ClassAt(std::uint32_t index) const;
  void CheckExistingObject(std::uint32_t index) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::vector<const ArchiveClass*> accepted_;
  // Indices are assigned from 1 to classes and objects alike; only the few
  // class entries are kept (a large file holds many objects of one class).
  std::uint32_t assigned_ = 0;
  std::vector<std::pair<std::uint32_t, const ArchiveClass*>> classes_;
};

// Owning lists of objects: a count, then every element as a new object.
template <class T>
void WriteObjectList(ArchiveWriter& ar, const std::vector<std::unique_ptr<T>>& list) {
  ar.PutCount(static_cast<std::uint32_t>(list.size()));
  for (const auto& item : list) {
    ar.BeginNewObject(T::kArchiveClass, item.get());
    item->Serialize(ar);
  }
}

template <class T>
std::vector<std::unique_ptr<T>> ReadObjectList(ArchiveReader& ar) {
  const std::uint32_t count = ar.GetCount();
  std::vector<std::unique_ptr<T>> list;
  // Every element takes at least its two-byte tag: never trust a count
  // beyond what the stream can still hold.
  list.reserve(std::min<std::size_t>(count, ar.Remaining() / 2));
  for (std::uint32_t i = 0; i < count; ++i) {
    ar.BeginNewObject(T::kArchiveClass);
    auto item = std::make_unique<T>();
    item->Serialize(ar);
    list.push_back(std::move(item));
  }
  return list;
}
