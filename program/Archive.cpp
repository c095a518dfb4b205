/*
 * Encodes and decodes the object archive: the writer appends little-endian numbers,
 * length-prefixed strings and counts to a byte vector, and the reader takes them back from a span,
 * throwing ArchiveError when bytes run out or a record breaks a rule. Both sides number class
 * records and objects from 1 with one shared counter, in the order they appear. An index the
 * writer emits therefore names the same thing when the reader counts the same records. A class
 * costs a full record once; later objects of it refer to it by index.
 */
#include "program/Archive.h"

#include <algorithm>
#include <cstring>

#include "program/Gbk.h"

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kWideStringMark = 0xFFFE;

}  // namespace

// ---- writer ----

void ArchiveWriter::PutByte(std::uint8_t value) { bytes_.push_back(value); }

void ArchiveWriter::PutWord(std::uint16_t value) {
  const std::uint8_t le[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  bytes_.insert(bytes_.end(), le, le + 2);
}

void ArchiveWriter::PutDword(std::uint32_t value) {
  const std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  bytes_.insert(bytes_.end(), le, le + 4);
}

void ArchiveWriter::PutInt32(std::int32_t value) { PutDword(static_cast<std::uint32_t>(value)); }

void ArchiveWriter::PutFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutDword(bits);
}

void ArchiveWriter::PutRaw(std::string_view raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

// Lengths below 0xFF take one byte. Longer ones take 0xFF and a word, or 0xFF, 0xFFFF and a dword
// once the word would reach the wide-string mark, which the reader takes as a flag and not a
// length. For example, a 300-byte string is written FF 2C 01 and then its bytes.
void ArchiveWriter::PutString(std::string_view utf8) {
  const std::string gbk = Utf8ToGbk(utf8);
  const std::size_t n = gbk.size();
  if (n < 0xFF) {
    PutByte(static_cast<std::uint8_t>(n));
  } else if (n < kWideStringMark) {
    PutByte(0xFF);
    PutWord(static_cast<std::uint16_t>(n));
  } else {
    PutByte(0xFF);
    PutWord(0xFFFF);
    PutDword(static_cast<std::uint32_t>(n));
  }
  PutRaw(gbk);
}

// Counts below 0xFFFF fit one word; 0xFFFF itself and larger counts are escaped by 0xFFFF and a
// dword, as GetCount expects.
void ArchiveWriter::PutCount(std::uint32_t count) {
  if (count < 0xFFFF) {
    PutWord(static_cast<std::uint16_t>(count));
  } else {
    PutWord(0xFFFF);
    PutDword(count);
  }
}

void ArchiveWriter::PutNullObject() { PutWord(kNullTag); }

// The tag word itself cannot name an object, so indices from kBigObjectTag up are escaped by that
// tag and a dword.
void ArchiveWriter::PutIndexWord(std::uint32_t index) {
  if (index < kBigObjectTag) {
    PutWord(static_cast<std::uint16_t>(index));
  } else {
    PutWord(kBigObjectTag);
    PutDword(index);
  }
}

void ArchiveWriter::BeginNewObject(const ArchiveClass& cls, const void* object) {
  std::uint32_t classIndex = 0;
  if (!lastClass_.empty() && cls.name == lastClass_) {
    classIndex = lastClassIndex_;
  } else if (const auto known = classIndex_.find(cls.name); known != classIndex_.end()) {
    classIndex = known->second;
  }
  // Index 0 is never assigned, so it means the class has no index yet. Its record then takes an
  // index of its own before the object takes the next one, as the reader counts it.
  if (classIndex == 0) {
    PutWord(kNewClassTag);
    PutWord(cls.schema);
    PutWord(static_cast<std::uint16_t>(cls.name.size()));
    PutRaw(cls.name);
    classIndex = nextIndex_++;
    classIndex_.emplace(cls.name, classIndex);
  } else if (classIndex < kBigObjectTag) {
    // A known class sets the top bit of the tag word; a class index too large for it goes as the
    // big tag and a dword with its top bit set.
    PutWord(static_cast<std::uint16_t>(kClassTag | classIndex));
  } else {
    PutWord(kBigObjectTag);
    PutDword(kBigClassTag | classIndex);
  }
  lastClass_ = cls.name;
  lastClassIndex_ = classIndex;
  objects_.emplace_back(object, nextIndex_++);
}

bool ArchiveWriter::PutExistingObject(const void* object) {
  // An object written anew more than once goes by its latest index.
  const auto known = std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& o) { return o.first == object; });
  if (known == objects_.rend()) return false;
  PutIndexWord(known->second);
  return true;
}

// ---- reader ----

ArchiveReader::ArchiveReader(std::span<const std::uint8_t> bytes,
                             std::initializer_list<const ArchiveClass*> accepted)
    : bytes_(bytes), accepted_(accepted) {}

void ArchiveReader::ThrowEndOfArchive() { throw ArchiveError("archive ends early"); }

std::string ArchiveReader::GetRaw(std::size_t count) {
  const std::size_t n = std::min(count, Remaining());
  const std::uint8_t* p = Take(n);
  return std::string(reinterpret_cast<const char*>(p), n);
}

// Mirrors the prefixes PutString writes: a byte below 0xFF, else a word below 0xFFFF, else a dword
// after the 0xFFFF word.
std::uint32_t ArchiveReader::GetStringLength(bool& wide) {
  wide = false;
  for (;;) {
    const std::uint8_t b = GetByte();
    if (b < 0xFF) return b;
    const std::uint16_t w = GetWord();
    if (w == kWideStringMark) {
      // The wide form announces itself once, then its own length prefix follows.
      if (wide) throw ArchiveError("string length marked wide twice");
      wide = true;
      continue;
    }
    if (w < 0xFFFF) return w;
    return GetDword();
  }
}

std::string ArchiveReader::GetString() {
  bool wide = false;
  const std::uint32_t n = GetStringLength(wide);
  if (!wide) {
    const std::uint8_t* p = Take(n);
    return GbkToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
  }
  // A wide length counts two-byte units, so it is checked against half the remainder before the
  // units are taken and the string is sized.
  if (n > Remaining() / 2) throw ArchiveError("archive ends early");
  const std::uint8_t* p = Take(std::size_t{n} * 2);
  std::u16string text(n, u'\0');
  for (std::uint32_t i = 0; i < n; ++i) text[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  return Utf16ToUtf8(text);
}

std::uint32_t ArchiveReader::GetCount() {
  const std::uint16_t w = GetWord();
  if (w != 0xFFFF) return w;
  return GetDword();
}

// The name is a view into the stream's bytes. A matching name with another schema throws at once
// instead of trying the remaining accepted classes.
const ArchiveClass* ArchiveReader::ReadClassRecord() {
  const std::uint16_t schema = GetWord();
  const std::uint16_t length = GetWord();
  const std::uint8_t* p = Take(length);
  const std::string_view name(reinterpret_cast<const char*>(p), length);
  for (const ArchiveClass* cls : accepted_) {
    if (cls->name != name) continue;
    if (cls->schema != schema) throw ArchiveError("class schema differs");
    return cls;
  }
  throw ArchiveError("class not accepted here");
}

const ArchiveClass* ArchiveReader::ClassAt(std::uint32_t index) const {
  for (const auto& [classIndex, cls] : classes_) {
    if (classIndex == index) return cls;
  }
  return nullptr;
}

// A valid object index is one already assigned, not 0 and not an index a class record took.
void ArchiveReader::CheckExistingObject(std::uint32_t index) const {
  if (index == 0 || index > assigned_ || ClassAt(index) != nullptr) throw ArchiveError("reference to an unknown object");
}

// Tag 0 is null and 0xFFFF starts a class record. kBigObjectTag is followed by a dword whose top
// bit tells a class from an object. Other words with the top bit set name a known class, and the
// rest name an existing object. A New result takes the next index, after the record's own index
// when one was read.
ArchiveReader::Reference ArchiveReader::GetReference() {
  const std::uint16_t tag = GetWord();
  const ArchiveClass* cls = nullptr;
  if (tag == kNullTag) return {Reference::Kind::Null, nullptr, 0};
  if (tag == kNewClassTag) {
    cls = ReadClassRecord();
    classes_.emplace_back(++assigned_, cls);
  } else if (tag == kBigObjectTag) {
    const std::uint32_t big = GetDword();
    if (!(big & kBigClassTag)) {
      CheckExistingObject(big);
      return {Reference::Kind::Existing, nullptr, big};
    }
    cls = ClassAt(big & ~kBigClassTag);
  } else if (tag & kClassTag) {
    cls = ClassAt(tag & ~kClassTag);
  } else {
    CheckExistingObject(tag);
    return {Reference::Kind::Existing, nullptr, tag};
  }
  if (cls == nullptr) throw ArchiveError("reference to an unknown class");
  return {Reference::Kind::New, cls, ++assigned_};
}

// Classes are compared by name, so only a new object of the expected class passes.
void ArchiveReader::BeginNewObject(const ArchiveClass& cls) {
  const Reference ref = GetReference();
  if (ref.kind != Reference::Kind::New) throw ArchiveError("owning list holds a null or a repeated object");
  if (ref.cls->name != cls.name) throw ArchiveError("object of another class");
}
