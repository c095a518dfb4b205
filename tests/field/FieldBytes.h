#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "field/ThingKinds.h"
#include "program/Archive.h"

// Field bodies and object forms built byte by byte from the stored layout,
// independent of the code under test.
class FieldBytes {
 public:
  FieldBytes& Int(std::int32_t v) { return Put([&](ArchiveWriter& ar) { ar.PutInt32(v); }); }
  FieldBytes& Float(float v) { return Put([&](ArchiveWriter& ar) { ar.PutFloat(v); }); }
  FieldBytes& Word(std::uint16_t v) { return Put([&](ArchiveWriter& ar) { ar.PutWord(v); }); }
  FieldBytes& Raw(std::string_view v) { return Put([&](ArchiveWriter& ar) { ar.PutRaw(v); }); }
  FieldBytes& Floats(std::initializer_list<float> values) {
    for (float v : values) Float(v);
    return *this;
  }

  // Version 2 and the tag.
  FieldBytes& Header() { return Int(2).Raw("corvan"); }
  FieldBytes& EmptyLists(int count) {
    for (int i = 0; i < count; ++i) Word(0);
    return *this;
  }

  // An object reference to a new "CThing": its class record the first
  // time, the class tag 0x8001 afterwards.
  FieldBytes& NewThingTag() {
    if (classWritten_) return Word(0x8001);
    classWritten_ = true;
    return Word(0xFFFF).Word(0).Word(6).Raw("CThing");
  }

  // The nine leading values of an object; the rest depends on the kind.
  FieldBytes& ThingHead(std::int32_t kind, float x, float y, float size1, float size2, std::int32_t lit,
                        float angle1, float angle2, std::uint32_t colour) {
    return Int(kind).Floats({x, y, size1, size2}).Int(lit).Floats({angle1, angle2}).Int(static_cast<std::int32_t>(colour));
  }

  // A complete object of the kind with values derived from `seed`, its
  // shape forms describing shapes around (seed, seed).
  FieldBytes& SampleThing(std::int32_t kind, float seed) {
    NewThingTag();
    ThingHead(kind, seed, -seed, 3.0f, 2.0f, 1, 0.5f, 1.5f, 0x010203u * static_cast<std::uint32_t>(seed));
    switch (ShapeClassForKind(kind)) {
      case ThingShapeClass::Bezier:
        return Int(1).Float(4.0f).Int(3).Floats({seed, 0.0f, seed + 10.0f, 10.0f, seed + 20.0f, 0.0f});
      case ThingShapeClass::Ellipse: return Int(1).Floats({seed, seed, 10.0f, 5.0f, 0.25f});
      case ThingShapeClass::EllipticalRing: return Int(1).Floats({seed, seed, 4.0f, 3.0f, 10.0f, 8.0f, 0.25f});
      case ThingShapeClass::Triangle: return Int(1).Floats({seed, 0.0f, seed + 10.0f, 0.0f, seed, 10.0f});
      case ThingShapeClass::RoundedRectangle: return Int(1).Floats({seed, seed, 20.0f, 10.0f, 0.2f, 0.25f});
      case ThingShapeClass::None: break;
    }
    if (KindStoresWidth(kind)) Float(6.5f);
    return *this;
  }

  const Bytes& bytes() const { return ar_.bytes(); }
  std::size_t size() const { return ar_.bytes().size(); }

 private:
  template <class F>
  FieldBytes& Put(F put) {
    put(ar_);
    return *this;
  }
  ArchiveWriter ar_;
  bool classWritten_ = false;
};
