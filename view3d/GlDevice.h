#pragma once

#include <QImage>
#include <QOpenGLFunctions_3_3_Core>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "view3d/RenderDevice.h"

class QOpenGLShaderProgram;

namespace Scene3D {

// Who holds the OpenGL context the device draws with: the device makes it
// current to delete its objects outside a frame.
class GlContextHost {
 public:
  virtual ~GlContextHost() = default;
  // True when a context is current afterwards.
  virtual bool MakeCurrent() = 0;
  virtual void DoneCurrent() = 0;
};

// The scene's renderer on OpenGL 3.3 core: one shader program that does
// what the scene asks of a fixed-function pipeline (vertex colours, one
// texture stage with modulate, doubled modulate and texture alone, a point
// light at the eye and a light from above, alpha and multiplying blends,
// depth and face culling). Buffers and textures are kept on the CPU side
// until a frame needs them, so that a scene can be built while no context
// is current; frames are drawn only with the context current.
class GlDevice final : public RenderDevice {
 public:
  explicit GlDevice(GlContextHost& host);
  ~GlDevice() override;

  // The client size in client pixels and the device pixel ratio.
  void SetViewport(ViewportSize size, double devicePixelRatio);
  // The OpenGL objects alive (buffers, vertex arrays, textures, program).
  int LiveGlObjects() const { return liveObjects_; }
  // Deletes every OpenGL object; the context must be current.
  void DestroyGlObjects();

  bool Open() override;
  void Close() override;
  BufferId CreateBuffer(VertexFormat format, int vertexCount, BufferUse use) override;
  bool WriteBuffer(BufferId buffer, int firstVertex, std::span<const std::byte> vertices) override;
  void ReleaseBuffer(BufferId buffer) override;
  TextureId LoadTexture(const std::filesystem::path& file) override;
  void ReleaseTexture(TextureId texture) override;
  bool CreateLabelFont() override;
  void ReleaseLabelFont() override;
  ViewportSize Viewport() const override { return viewport_; }
  void BeginFrame(std::uint32_t clearArgb, const CameraSetup& camera) override;
  void Draw(const RenderState& state, Primitive primitive, BufferId buffer, int firstVertex, int primitiveCount) override;
  void DrawLabel(const std::string& text, const LabelRect& rect, std::uint32_t argb) override;
  void EndFrame() override;

 private:
  // Every buffer of one vertex format lives in one OpenGL buffer, so that
  // consecutive draws with the same state go out as one multi-draw.
  struct Arena {
    std::vector<std::byte> bytes;  // what the buffers hold, in one block
    int buffers = 0;               // buffers placed in it; at 0 it starts empty again
    GLuint vbo = 0;
    GLuint vao = 0;
    std::size_t capacity = 0;  // bytes the OpenGL buffer has
    std::size_t dirtyBegin = SIZE_MAX;
    std::size_t dirtyEnd = 0;
  };
  struct Buffer {
    VertexFormat format;
    int vertices = 0;
    std::size_t offset = 0;  // a static buffer: bytes into its arena
    // A stream buffer: its own contents and OpenGL buffer, refilled whole.
    bool stream = false;
    std::vector<std::byte> bytes;
    GLuint vbo = 0;
    GLuint vao = 0;
    bool dirty = true;
  };
  // Draws of one state and primitive waiting to go out as one multi-draw.
  struct Batch {
    bool active = false;
    RenderState state;
    Primitive primitive = Primitive::TriangleStrip;
    BufferId stream = 0;  // the stream buffer drawn, or 0 for the arena
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
  };
  // A picture file is loaded once however many textures name it (every
  // smoke source has a texture of its own, all from one file).
  struct TextureFile {
    QImage image;
    GLuint name = 0;
    int users = 0;
  };

  bool EnsureFunctions();
  bool EnsureProgram();
  Arena& ArenaOf(VertexFormat format) { return arenas_[static_cast<std::size_t>(format)]; }
  void UploadArena(Arena& arena, VertexFormat format);
  void UploadStream(Buffer& buffer);
  // Creates a vertex array over the bound buffer with the format's layout.
  GLuint NewVertexArray(GLuint vbo, VertexFormat format);
  void Flush();
  GLuint TextureName(TextureId id);
  GLuint UploadImage(const QImage& image);
  void ApplyState(const RenderState& state);
  void DeletePending();
  const QImage& LabelImage(const std::string& text, std::uint32_t argb);

  // Uniform locations, looked up once per program.
  struct Uniforms {
    GLint world = -1, viewProjection = -1, hasColour = -1, lighting = -1, cameraLight = -1, topLight = -1, eye = -1,
          textured = -1, colourOp = -1, texture = -1;
  };
  // What the context holds now, so that a draw changes only what differs.
  struct Applied {
    bool valid = false;
    RenderState state;
    bool hasColour = false;
    GLuint texture = 0;       // sampled by the last draw (0: none)
    GLuint boundTexture = 0;  // bound to the unit, sampled or not
  };

  GlContextHost& host_;
  QOpenGLFunctions_3_3_Core* gl_ = nullptr;
  Uniforms uniforms_;
  Applied applied_;
  std::unique_ptr<QOpenGLShaderProgram> program_;
  bool open_ = false;
  bool font_ = false;
  bool inFrame_ = false;
  ViewportSize viewport_;
  double devicePixelRatio_ = 1.0;
  CameraSetup camera_;
  std::array<Arena, 5> arenas_;
  Batch batch_;
  std::map<BufferId, Buffer> buffers_;
  std::map<std::string, TextureFile> files_;
  std::map<TextureId, std::string> textures_;  // the file of each texture
  std::uint32_t nextId_ = 1;
  std::vector<GLuint> deadBuffers_;
  std::vector<GLuint> deadArrays_;
  std::vector<GLuint> deadTextures_;
  int liveObjects_ = 0;
  // Labels: a picture per text and colour, and one quad to draw it with.
  std::map<std::pair<std::string, std::uint32_t>, QImage> labelImages_;
  BufferId labelQuad_ = 0;
  GLuint labelTexture_ = 0;
};

}  // namespace Scene3D
