#pragma once

#include <QImage>
#include <QRect>
#include <QOpenGLFunctions_3_3_Core>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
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

// The scene's renderer on OpenGL 3.3 core: shaders that do what the
// scene asks of a fixed-function pipeline (vertex colours, one
// texture stage with modulate, doubled modulate and texture alone, a point
// light at the eye and a light from above, alpha and multiplying blends,
// depth and face culling, a clip rectangle). Buffers and textures are kept
// on the CPU side until a frame needs them, so that a scene can be built
// while no context is current; frames are drawn only with the context
// current.
//
// A frame goes out in few draw calls: consecutive draws that share their
// state go out as one multi-draw. Draws placed by a world transform and
// draws of stream buffers are copied, already transformed, into a buffer
// of the frame's own, so that objects of one kind with matrices of their
// own share a call, and a stream buffer can be rewritten for its next
// draw without waiting for the last. The labels are pictures in one
// texture, drawn together.
//
// A software renderer fills in the picture on threads of its own, but only
// with what it has been handed (glFlush), else all at the frame's end. A
// large frame is handed over once at about half its vertices (as many as
// half the last frame's), so that those threads draw the first half while
// the second is sent. Each hand-over costs them one more pass over the
// picture, so there is only the one.
//
// The draws up to EndBackdrop are held back. When they draw what the kept
// picture shows (the same states, vertices, camera and size), the picture
// is put down instead: copied into a frame buffer of its own format in
// place of the cleared colour, else drawn as one textured square. A
// backdrop drawn alike in two frames running is kept, copied from the
// frame.
//
// The still layer (the draws from BeginStillLayer to EndStillLayer) is
// kept likewise, drawn into frame buffers of its own: its colour, its
// depth and where it covered. The draws of a frame before the layer are
// held back too. A layer whose draws are the kept one's again (the same
// buffers unwritten since, states, camera and size) is not drawn but put
// down: its depth copied into the frame in place of the cleared depth,
// the held draws drawn over it, then its colour where it covered and no
// depth-writing draw before it lies nearer (those draws drawn again, over
// a copy of its depth, to find where). The copies are exact and the draws
// again give the very depths they gave, so that the frame holds what
// drawing the layer would have left.
class GlDevice final : public RenderDevice {
 public:
  explicit GlDevice(GlContextHost& host);
  ~GlDevice() override;

  // The client size in client pixels and the device pixel ratio.
  void SetViewport(ViewportSize size, double devicePixelRatio);
  // The OpenGL objects alive (buffers, vertex arrays, textures, program).
  int LiveGlObjects() const { return liveObjects_; }
  // The OpenGL draw calls of the last frame.
  int DrawCalls() const { return drawCalls_; }
  // Whether the last frame handed its first half to the renderer early.
  bool HandedOver() const { return handedOver_; }
  // Frames handed over early follow frames of at least this many vertices.
  void SetLeastVerticesToHandOver(int vertices) { leastVerticesToHandOver_ = vertices; }
  // Whether still layers are kept and put down (they are unless told).
  void SetKeepsStillLayers(bool keeps) { keepsLayers_ = keeps; }
  // Still layers are kept from this many vertices on.
  void SetLeastVerticesToKeepLayer(int vertices) { leastVerticesToKeepLayer_ = vertices; }
  // The frames drawn since the device was made.
  int FramesDrawn() const { return framesDrawn_; }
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
  void DrawLabels(std::span<const Label> labels) override;
  void EndBackdrop() override;
  void EndFrame() override;
  void BeginStillLayer() override;
  void EndStillLayer() override;
  // Whether the last frame put down the kept picture of its backdrop
  // instead of drawing it.
  bool BackdropReused() const { return backdropReused_; }
  // Whether the last frame put down the kept still layer instead of
  // drawing it.
  bool LayerReused() const { return layerReused_; }

 private:
  // Vertices of one format in one OpenGL buffer with its vertex array.
  struct GlVertices {
    GLuint vbo = 0;
    GLuint vao = 0;
    std::size_t capacity = 0;  // bytes the OpenGL buffer has
  };
  // Every static buffer of one vertex format lives in one block.
  struct Arena {
    std::vector<std::byte> bytes;  // what the buffers hold, in one block
    int buffers = 0;               // buffers placed in it; at 0 it starts empty again
    GlVertices gl;
    std::size_t dirtyBegin = SIZE_MAX;
    std::size_t dirtyEnd = 0;
  };
  // The vertices a frame copies for its draws, one block per format; each
  // draw call uploads what was added since the one before.
  struct FrameVertices {
    std::vector<std::byte> bytes;
    std::size_t uploaded = 0;
    GlVertices gl;
  };
  struct Buffer {
    VertexFormat format;
    int vertices = 0;
    std::size_t offset = 0;  // a static buffer: bytes into its arena
    bool stream = false;     // a stream buffer: its contents are `bytes`
    std::vector<std::byte> bytes;
    std::uint64_t writes = 0;  // how often it was written
  };
  enum class Source : std::uint8_t { Arena, Frame };
  // Draws of one state and primitive waiting to go out as one multi-draw.
  struct Batch {
    bool active = false;
    RenderState state;  // its texture is not looked at: `texture` is drawn
    GLuint texture = 0;
    Primitive primitive = Primitive::TriangleStrip;
    Source source = Source::Arena;
    bool labels = false;  // in clip space: the labels
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    bool operator==(const Batch&) const = default;
  };
  // A picture file is loaded once however many textures name it (every
  // smoke source has a texture of its own, all from one file).
  struct TextureFile {
    QImage image;
    GLuint name = 0;
    int users = 0;
  };
  // One label's place in the label picture, in device pixels.
  struct LabelSpot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  // The labels' pictures side by side in rows, uploaded as they are added.
  struct LabelAtlas {
    QImage image;
    GLuint name = 0;
    std::map<std::pair<std::string, std::uint32_t>, LabelSpot> spots;
    int rowX = 0;
    int rowY = 0;
    int rowHeight = 0;
    QRect dirty;  // drawn since the last upload
  };

  // What a frame's backdrop drew: the same again, and its kept picture is
  // what it would draw.
  struct BackdropKey {
    std::vector<Batch> batches;
    std::vector<std::byte> vertices;  // what its draws read, in their order
    CameraSetup camera;
    ViewportSize viewport;
    double devicePixelRatio = 1.0;
    std::uint32_t clearArgb = 0;
    bool operator==(const BackdropKey& other) const;
  };
  // The draws of a frame up to its EndBackdrop are held back until it is
  // known whether the kept picture shows them.
  struct Backdrop {
    std::vector<Batch> held;
    BackdropKey last;  // the backdrop of the last frame
    bool lastValid = false;
    BackdropKey kept;  // what the picture shows
    GLuint picture = 0;
    GLuint framebuffer = 0;  // the picture's, to copy it from
    int width = 0;
    int height = 0;
  };

  // One draw of the still layer as the scene asked for it: the same again
  // draws the same while its buffer has not been written.
  struct LayerDraw {
    RenderState state;
    Primitive primitive = Primitive::TriangleStrip;
    BufferId buffer = 0;
    std::uint64_t writes = 0;
    int firstVertex = 0;
    int primitiveCount = 0;
    bool operator==(const LayerDraw&) const = default;
  };
  struct LayerKey {
    std::vector<LayerDraw> draws;
    CameraSetup camera;
    ViewportSize viewport;
    double devicePixelRatio = 1.0;
    bool SameView(const LayerKey& other) const;
    bool operator==(const LayerKey& other) const { return SameView(other) && draws == other.draws; }
  };
  struct Layer {
    bool started = false;  // this frame's layer has begun
    bool drawing = false;  // between BeginStillLayer and EndStillLayer
    std::vector<Batch> before;  // the frame's draws before it, held back
    std::vector<Batch> held;    // its own
    // Its draws were all opaque, depth-tested and depth-writing.
    bool comparable = false;
    // The draws so far are the kept layer's: they are not queued.
    bool matching = false;
    LayerKey current;
    LayerKey last;
    bool lastValid = false;
    LayerKey kept;
    bool keptValid = false;
    // Where the kept layer is: its colour and depth, the texels it
    // covered, and, over a copy of its depth, the texels where it shows
    // in a frame, its depth writers before it drawn.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    GLuint coverFramebuffer = 0, cover = 0;
    GLuint showsFramebuffer = 0, shows = 0, showsDepth = 0;
    int width = 0;
    int height = 0;
    // Squares around the texels it covered, as triangles in clip space:
    // its colour goes down only there.
    GLuint cells = 0;
    GLsizei cellVertices = 0;
    // The rectangle around them, in pixels from the bottom left.
    int cellsLeft = 0, cellsBottom = 0, cellsRight = 0, cellsTop = 0;
    bool showsDrawn = false;  // where it shows in this frame is drawn
    GLint frame = 0;  // the frame buffer it is put down in, of the format below
    GLint depthFormat = 0;
    bool failed = false;  // that frame buffer's depth cannot be copied
  };
  // Which draws are held back now: the frame's first until its backdrop
  // ends, then those until the still layer, then the layer's.
  enum class Hold : std::uint8_t { None, Backdrop, BeforeLayer, Layer };

  bool EnsureFunctions();
  // Sends the batch to OpenGL.
  void Issue();
  // Sends a batch to OpenGL; into the frame it clears the frame first if
  // still to be cleared, and counts towards the frame's vertices and
  // hand-over.
  void IssueBatch(const Batch& batch, bool intoFrame);
  void ClearFrame(GLbitfield buffers);
  void SetClearColour(std::uint32_t argb);
  // Sends every held draw, in order, and holds no more this frame.
  void StopHolding();
  // Whether the held draws before the layer that write depth are opaque.
  bool OpaqueDepthWriters() const;
  // Queues a draw whose buffer and range have been checked.
  void QueueDraw(const RenderState& state, Primitive primitive, const Buffer& buffer, int firstVertex, int count);
  // Queues the layer draws that were left out while they matched.
  void ReplayLayer();
  // The frame buffer drawn into, when it is also the one read and holds one
  // sample a pixel: only such a frame is copied as it is.
  std::optional<GLint> SingleSampleFrame();
  // The depth format of the frame buffer bound now; 0 when the layer
  // cannot be put down in it.
  GLint FrameDepthFormat(GLint& framebuffer);
  // Whether the colour of the frame buffer bound now (not the window's) is
  // eight bits a channel, red, green, blue and alpha, as the kept
  // pictures are.
  bool FrameColourIsRgba8();
  // Draws the held layer into the layer's frame buffers; false when the
  // frame's buffers do not allow it.
  bool KeepLayer();
  // Puts the kept layer down in the frame, nothing drawn in it yet, and
  // the draws held before it.
  void PutDownLayer();
  // Keeps the squares of pixels around the texels the layer covered (one
  // byte a texel, rows bottom up), for its colour to go down there alone.
  void KeepCoveredCells(std::span<const std::uint8_t> covered, int width, int height);
  // Whether depth writers before the layer may hide some of it.
  bool LayerHidByWriters() const;
  // Draws where the kept layer shows, under the depth writers before it.
  void DrawWhereLayerShows();
  // Binds the program and textures that put the kept layer's colour down
  // where it shows (`shows`) or where it covered.
  void BindLayerProgram(bool shows);
  // Whether the kept layer can be put down in the frame buffer bound now.
  bool LayerFitsFrame();
  void ForgetLayer();
  GLuint NewRenderbuffer(GLint format, int width, int height);
  GLuint NewFramebuffer(GLuint colour, GLuint depth);
  // Binds a frame buffer to draw and read.
  void BindFramebuffer(GLuint framebuffer);
  BackdropKey KeyOfHeld() const;
  // Copies the frame drawn so far into the kept picture; false when the
  // frame cannot be copied as it is.
  bool KeepBackdrop();
  void PutDownBackdrop();
  // Textured quads in clip space over the frame, as triangle pairs.
  void QueueScreenQuads(std::span<const TexVertex> quads, GLuint texture, bool blend);
  void ForgetBackdrop();
  bool EnsurePrograms();
  Arena& ArenaOf(VertexFormat format) { return arenas_[static_cast<std::size_t>(format)]; }
  FrameVertices& FrameOf(VertexFormat format) { return frame_[static_cast<std::size_t>(format)]; }
  void BindVertexArray(GLuint vao);
  void BindArrayBuffer(GLuint vbo);
  // Makes the buffer and vertex array when missing and binds them; true
  // when the storage was (re)made at `capacity` bytes.
  bool PrepareVertices(GlVertices& gl, VertexFormat format, std::size_t needed);
  void UploadArena(Arena& arena, VertexFormat format);
  void UploadFrameVertices(FrameVertices& frame, VertexFormat format);
  // Appends the draw's vertices to the frame's block, through `world`;
  // returns the first vertex there.
  GLint CopyToFrame(const Buffer& buffer, int firstVertex, int count, const Mat4& world);
  void Queue(const RenderState& state, GLuint texture, Primitive primitive, Source source, GLint first, GLsizei count,
             bool labels = false);
  // Creates a vertex array over the bound buffer with the format's layout.
  GLuint NewVertexArray(GLuint vbo, VertexFormat format);
  void DeleteVertices(GlVertices& gl);
  void Flush();
  GLuint TextureName(TextureId id);
  GLuint UploadImage(const QImage& image, GLint wrap);
  // A texture of RGBA bytes, bound (no pixels: their values are undefined).
  GLuint NewTexture(int width, int height, const void* pixels, GLint wrap);
  void ApplyState(const RenderState& state, GLuint texture);
  void ApplyClip(const ClipRect& clip);
  void DeletePending();
  // The label's place in the picture, drawing it there the first time.
  std::optional<LabelSpot> PlaceLabel(const std::string& text, std::uint32_t argb);
  void UploadLabelAtlas();
  // Empties the label picture; labels are drawn into it again as they come.
  void ForgetLabels();

  // One program of the shaders: lit or not, times untextured or one of
  // the three colour operations. Its uniform locations are looked up
  // once; the values it holds are remembered within a frame, so that a
  // draw sets only what differs.
  struct Program {
    std::unique_ptr<QOpenGLShaderProgram> program;
    GLint viewProjectionAt = -1, hasColourAt = -1, cameraLightAt = -1, topLightAt = -1, eyeAt = -1, textureAt = -1;
    bool set = false;  // the values below are in it this frame
    bool hasColour = false;
    bool cameraLight = false;
    bool topLight = false;
  };
  static constexpr std::size_t kPrograms = 8;
  // Puts the kept layer's colour down where it covered and nothing nearer
  // was drawn, texel for pixel.
  std::unique_ptr<QOpenGLShaderProgram> layerProgram_;
  GLuint layerVertexArray_ = 0;  // over the kept layer's squares
  static std::size_t ProgramIndex(bool lighting, bool textured, ColourOp op);
  // Binds the draw's program, giving it this frame's camera first.
  Program& UseProgram(std::size_t index);
  // What the context holds now, so that a draw changes only what differs.
  struct Applied {
    bool valid = false;
    RenderState state;
    std::size_t program = kPrograms;  // bound (kPrograms: none yet)
    GLuint boundTexture = 0;  // bound to the unit, sampled or not
    GLuint vao = 0;
    GLuint arrayBuffer = 0;
  };

  GlContextHost& host_;
  QOpenGLFunctions_3_3_Core* gl_ = nullptr;
  Applied applied_;
  std::array<Program, kPrograms> programs_;
  bool open_ = false;
  bool font_ = false;
  bool inFrame_ = false;
  ViewportSize viewport_;
  double devicePixelRatio_ = 1.0;
  CameraSetup camera_;
  std::array<Arena, 5> arenas_;
  std::array<FrameVertices, 5> frame_;
  Batch batch_;
  int drawCalls_ = 0;
  int frameVertices_ = 0;      // sent so far in this frame
  int lastFrameVertices_ = 0;  // sent in the last frame
  bool handedOver_ = false;
  // Fewer, and the renderer's threads would have too little to do to make
  // up for the hand-over.
  int leastVerticesToHandOver_ = 8000;
  int framesDrawn_ = 0;
  Backdrop backdrop_;
  bool backdropReused_ = false;
  Layer layer_;
  bool layerReused_ = false;
  Hold hold_ = Hold::None;
  bool keepsLayers_ = true;
  // Fewer, and copying the layer's depth into the frame and putting its
  // colour down over the whole picture would cost more than drawing it.
  int leastVerticesToKeepLayer_ = 6000;
  // What of the frame is cleared when its first draw goes out.
  GLbitfield clearPending_ = 0;
  std::uint32_t clearArgb_ = 0;
  // Looked up for every draw of a frame, thousands of them: hashed.
  std::unordered_map<BufferId, Buffer> buffers_;
  std::map<std::string, TextureFile> files_;
  std::unordered_map<TextureId, std::map<std::string, TextureFile>::iterator> textures_;  // the file of each texture
  std::uint32_t nextId_ = 1;
  std::vector<GLuint> deadBuffers_;
  std::vector<GLuint> deadArrays_;
  std::vector<GLuint> deadTextures_;
  std::vector<GLuint> deadFramebuffers_;
  std::vector<GLuint> deadRenderbuffers_;
  int liveObjects_ = 0;
  LabelAtlas atlas_;
};

}  // namespace Scene3D
