#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "view3d/SceneMath.h"
#include "view3d/Vertices.h"

// What the scene asks of a renderer: vertex buffers and textures it creates
// once per run, one frame at a time of draw calls that each carry the whole
// render state, and the robot labels. The OpenGL device draws them; the
// null device records them for tests.
namespace Scene3D {

using BufferId = std::uint32_t;   // 0: none
using TextureId = std::uint32_t;  // 0: none

// Static buffers are written when built and now and then between frames;
// stream buffers are rewritten for every draw of a frame (robots, trails).
enum class BufferUse : std::uint8_t { Static, Stream };

enum class Primitive : std::uint8_t { LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

// How the texture stage combines the texture with the vertex colour.
enum class ColourOp : std::uint8_t {
  Modulate,       // texture x colour
  Modulate2x,     // texture x colour x 2
  SelectTexture,  // the texture colour alone
};

enum class BlendMode : std::uint8_t {
  Alpha,     // source alpha, inverse source alpha
  Multiply,  // zero, source colour: darkens what lies below by the colour
};

// A part of the client area a draw is confined to, in client pixels
// (right and bottom outside it); an empty one confines nothing.
struct ClipRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct RenderState {
  VertexFormat format = VertexFormat::Color;
  bool lighting = false;
  bool depthTest = true;
  bool depthWrite = true;
  bool blend = false;
  BlendMode blendMode = BlendMode::Alpha;
  bool cullCounterClockwise = true;  // false: both faces drawn
  TextureId texture = 0;
  // With a texture the alpha is the texture's, without one the vertex colour's.
  ColourOp colourOp = ColourOp::Modulate;
  bool cameraLight = true;  // the point light at the eye
  bool topLight = false;    // the directional light from above
  ClipRect clip;
  Mat4 world;
  friend bool operator==(const RenderState&, const RenderState&) = default;
};

// The camera's part of every draw: view and projection, and the eye where
// the camera light stands.
struct CameraSetup {
  Mat4 view;
  Mat4 projection;
  Vec3 eye;
};

struct ViewportSize {
  int width = 0;
  int height = 0;
};

// A client rectangle for a label, in client pixels.
struct LabelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A robot's label: UTF-8 text, one line, centred across the rectangle and
// standing on its bottom edge.
struct Label {
  std::string text;
  LabelRect rect;
  std::uint32_t argb = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Takes the device for a scene; false when there is no usable renderer.
  virtual bool Open() = 0;
  // Lets go of it again; every buffer and texture must have been released.
  virtual void Close() = 0;

  // 0 when the buffer cannot be created.
  virtual BufferId CreateBuffer(VertexFormat format, int vertexCount, BufferUse use) = 0;
  // Writes vertices from `firstVertex` on; false when the buffer cannot be
  // written (the renderer's failed lock).
  virtual bool WriteBuffer(BufferId buffer, int firstVertex, std::span<const std::byte> vertices) = 0;
  virtual void ReleaseBuffer(BufferId buffer) = 0;

  // 0 when the image file is missing or unreadable.
  virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
  virtual void ReleaseTexture(TextureId texture) = 0;

  virtual bool CreateLabelFont() = 0;
  virtual void ReleaseLabelFont() = 0;

  // The client area the frame fills, in client pixels.
  virtual ViewportSize Viewport() const = 0;

  virtual void BeginFrame(std::uint32_t clearArgb, const CameraSetup& camera) = 0;
  virtual void Draw(const RenderState& state, Primitive primitive, BufferId buffer, int firstVertex,
                    int primitiveCount) = 0;
  // The frame's labels, all at once over what has been drawn so far.
  virtual void DrawLabels(std::span<const Label> labels) = 0;
  // What the frame has drawn so far is its backdrop: a device may keep its
  // picture and put it down again for a following frame whose backdrop
  // draws the very same.
  virtual void EndBackdrop() {}
  // The draws from BeginStillLayer to EndStillLayer are opaque, depth-tested
  // and depth-writing: whatever lies below, they leave at each pixel the
  // colour and depth of their nearest fragment. A device may keep their
  // picture with its depth and put it down again, at its place in the
  // frame, for a following frame whose layer draws the very same.
  virtual void BeginStillLayer() {}
  virtual void EndStillLayer() {}
  virtual void EndFrame() = 0;
};

// Typed helpers over the byte interface.
template <class T>
bool WriteVertices(RenderDevice& device, BufferId buffer, int firstVertex, std::span<const T> vertices) {
  return device.WriteBuffer(buffer, firstVertex, std::as_bytes(vertices));
}

}  // namespace Scene3D
