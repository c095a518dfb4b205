/*
 * Declares the scene's vertex layouts, maps each layout type to its VertexFormat tag at compile
 * time, and gives each tag's size in bytes. FormatOf<T> lets generic code such as VertexBuffer
 * choose the format from the vertex type alone, and VertexSize turns a tag back into a stride.
 */
#pragma once

#include <cstdint>

// The five vertex layouts of the scene. Positions are centimetres; colours
// are 32-bit ARGB (alpha in the top byte).
namespace Scene3D {

enum class VertexFormat : std::uint8_t { Color, LitColor, Tex, LitTex, Model };

struct ColorVertex {
  float x, y, z;
  std::uint32_t colour;
};
struct LitColorVertex {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t colour;
};
struct TexVertex {
  float x, y, z;
  float u, v;
};
struct LitTexVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
struct ModelVertex {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t colour;
  float u, v;
};

// Each layout is made only of 4-byte fields, for example 3 floats plus one colour giving 16, so
// any padding would break the build here rather than misalign uploaded data.
static_assert(sizeof(ColorVertex) == 16 && sizeof(LitColorVertex) == 28 && sizeof(TexVertex) == 20 &&
              sizeof(LitTexVertex) == 32 && sizeof(ModelVertex) == 36);

// Only the five specializations below are defined, so using any other vertex type fails to build.
template <class T>
constexpr VertexFormat FormatOf();
template <>
constexpr VertexFormat FormatOf<ColorVertex>() { return VertexFormat::Color; }
template <>
constexpr VertexFormat FormatOf<LitColorVertex>() { return VertexFormat::LitColor; }
template <>
constexpr VertexFormat FormatOf<TexVertex>() { return VertexFormat::Tex; }
template <>
constexpr VertexFormat FormatOf<LitTexVertex>() { return VertexFormat::LitTex; }
template <>
constexpr VertexFormat FormatOf<ModelVertex>() { return VertexFormat::Model; }

constexpr int VertexSize(VertexFormat format) {
  switch (format) {
    case VertexFormat::Color:
      return sizeof(ColorVertex);
    case VertexFormat::LitColor:
      return sizeof(LitColorVertex);
    case VertexFormat::Tex:
      return sizeof(TexVertex);
    case VertexFormat::LitTex:
      return sizeof(LitTexVertex);
    case VertexFormat::Model:
      return sizeof(ModelVertex);
  }
  // Reached only for a value outside the enumerators, such as a byte cast into VertexFormat.
  return 0;
}

// A stored 0x00BBGGRR colour as opaque ARGB.
constexpr std::uint32_t OpaqueArgb(std::uint32_t colorref) {
  // Swaps the outer bytes and forces full alpha, ignoring the input's top byte: 0x00112233 becomes
  // 0xFF332211.
  return 0xFF000000u | ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}

}  // namespace Scene3D
