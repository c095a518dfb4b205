/*
 * Draws the 3D scene through OpenGL 3.3 core. Buffers keep their vertices in memory: static ones
 * packed per vertex format into an arena, stream ones in their own bytes, uploaded when a draw
 * needs them. Textures are shared per picture file and labels are painted into one atlas. Draws
 * with equal state gather into batches that Flush issues or, while the frame holds them, sets
 * aside for two reuse schemes: a backdrop kept as a picture, and a still layer kept as colour,
 * depth and covered cells. A frame runs BeginFrame, draws, EndBackdrop and Begin/EndStillLayer
 * where used, then EndFrame.
 */
#include "glmodule/GlDevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace Scene3D {

namespace {

// The shaders are compiled once for each combination of lighting and
// texturing (LIGHTING, TEXTURED, COLOUR_OP): a software renderer runs
// both sides of a branch for every fragment, so a shader that chose on a
// uniform would sample a texture for every untextured fragment too.
const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_uv;
// Positions and normals arrive in scene coordinates: the device places
// the vertices of a draw with a world transform itself. A row-vector
// matrix uploaded as it is is read as its transpose here.
uniform mat4 u_viewProjection;
uniform bool u_hasColour;
uniform bool u_cameraLight;
uniform bool u_topLight;
uniform vec3 u_eye;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec4 clip = u_viewProjection * vec4(a_position, 1.0);
  // The projection maps depth to [0, 1]; OpenGL clips to [-w, w].
  gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
  v_uv = a_uv;
  vec4 diffuse = u_hasColour ? a_colour : vec4(1.0);
#if !LIGHTING
  v_colour = diffuse;
#else
  vec3 n = a_normal;
  float length2 = dot(n, n);
  n = length2 > 1e-12 ? n * inversesqrt(length2) : vec3(0.0);
  vec3 colour = vec3(50.0 / 255.0);  // the scene's ambient light on a white material
  if (u_cameraLight) {
    vec3 toEye = u_eye - a_position;
    float distance = length(toEye);
    if (distance <= 10000.0 && distance > 0.0) colour += max(dot(n, toEye / distance), 0.0) * diffuse.rgb;
  }
  if (u_topLight) colour += max(n.y, 0.0) * diffuse.rgb;
  v_colour = vec4(clamp(colour, 0.0, 1.0), diffuse.a);
#endif
}
)";

// COLOUR_OP: 0 modulate, 1 doubled modulate, 2 the texture alone.
const char* kFragmentShader = R"(
in vec4 v_colour;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 fragment;
void main() {
  vec4 colour = v_colour;
#if TEXTURED
  vec4 t = texture(u_texture, v_uv);
#if COLOUR_OP == 0
  colour.rgb = t.rgb * v_colour.rgb;
#elif COLOUR_OP == 1
  colour.rgb = min(t.rgb * v_colour.rgb * 2.0, vec3(1.0));
#else
  colour.rgb = t.rgb;
#endif
  colour.a = t.a;
#endif
  fragment = colour;
}
)";

// The kept still layer over the frame: squares around what it covered,
// each pixel taking the layer's texel where it shows (where the layer
// covered it and no depth writer of the frame lay nearer).
const char* kLayerVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
void main() {
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* kLayerFragmentShader = R"(#version 330 core
uniform sampler2D u_colour;
uniform sampler2D u_shows;
out vec4 fragment;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy);
  if (texelFetch(u_shows, texel, 0).r < 0.5) discard;
  fragment = texelFetch(u_colour, texel, 0);
}
)";

// Prefixes a shader body with its version and the three switches. For lit, untextured, Modulate
// the head reads LIGHTING 1, TEXTURED 0, COLOUR_OP and the enum's integer. The fragment shader's
// branches expect 0, 1 and 2 in the order its comment gives.
QByteArray ShaderSource(const char* body, bool lighting, bool textured, ColourOp op) {
  return QByteArrayLiteral("#version 330 core\n") + "#define LIGHTING " + QByteArray::number(lighting ? 1 : 0) +
         "\n#define TEXTURED " + QByteArray::number(textured ? 1 : 0) + "\n#define COLOUR_OP " +
         QByteArray::number(static_cast<int>(op)) + "\n" + body;
}

// A value outside the enum falls through to points.
GLenum Mode(Primitive primitive) {
  switch (primitive) {
    case Primitive::LineList:
      return GL_LINES;
    case Primitive::LineStrip:
      return GL_LINE_STRIP;
    case Primitive::TriangleList:
      return GL_TRIANGLES;
    case Primitive::TriangleStrip:
      return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan:
      return GL_TRIANGLE_FAN;
  }
  return GL_POINTS;
}

// Vertices a run of primitives needs: for 4 triangles a list takes 12 and a strip or fan takes 6;
// for 4 lines a list takes 8 and a strip 5. An unknown primitive gives 0.
int VertexCount(Primitive primitive, int primitives) {
  switch (primitive) {
    case Primitive::LineList:
      return 2 * primitives;
    case Primitive::LineStrip:
      return primitives + 1;
    case Primitive::TriangleList:
      return 3 * primitives;
    case Primitive::TriangleStrip:
    case Primitive::TriangleFan:
      return primitives + 2;
  }
  return 0;
}

// Formats with a colour per vertex; for the rest the vertex shader uses white as the diffuse
// colour.
bool HasColour(VertexFormat format) {
  return format == VertexFormat::Color || format == VertexFormat::LitColor || format == VertexFormat::Model;
}

// Byte offsets of the optional attributes within one vertex, -1 where absent; the position is
// always three floats at offset 0.
struct Layout {
  int normal = -1;
  int colour = -1;
  int uv = -1;
};

// For Model the position takes bytes 0 to 11, the normal 12 to 23, the packed colour 24 to 27 and
// the texture coordinates start at 28. An unknown format gets position only.
Layout LayoutOf(VertexFormat format) {
  switch (format) {
    case VertexFormat::Color:
      return {-1, 12, -1};
    case VertexFormat::LitColor:
      return {12, 24, -1};
    case VertexFormat::Tex:
      return {-1, -1, 12};
    case VertexFormat::LitTex:
      return {12, -1, 24};
    case VertexFormat::Model:
      return {12, 24, 28};
  }
  return {};
}

// The families are tried in the order given; 15 pixels at the heaviest weight, measured in logical
// pixels.
QFont LabelFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(15);
  font.setWeight(QFont::Black);
  return font;
}

// Only lists can be joined end to end in one range: joining strips or fans would connect their
// last and first vertices.
bool IsList(Primitive primitive) { return primitive == Primitive::LineList || primitive == Primitive::TriangleList; }

// The label picture: room for many more labels than a run has robots.
constexpr int kAtlasWidth = 1024;
// One RGBA picture of 1024 by 256 texels holds every label placed since the atlas was last
// cleared.
constexpr int kAtlasHeight = 256;
constexpr int kAtlasGap = 2;  // transparent texels between two labels

}  // namespace

GlDevice::GlDevice(GlContextHost& host) : host_(host) {}

GlDevice::~GlDevice() = default;

void GlDevice::SetViewport(ViewportSize size, double devicePixelRatio) {
  viewport_ = size;
  // A ratio of zero or below is treated as 1, so pixel sizes derived from it never collapse to
  // nothing.
  const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
  // Labels drawn for other pixels are drawn again.
  if (ratio != devicePixelRatio_) ForgetLabels();
  devicePixelRatio_ = ratio;
}

// Placement starts again at the top left and the spot cache empties. The picture is kept but
// zeroed and marked wholly dirty, so the next upload replaces the whole texture; with no picture
// yet there is nothing to clear.
void GlDevice::ForgetLabels() {
  atlas_.spots.clear();
  atlas_.rowX = atlas_.rowY = atlas_.rowHeight = 0;
  if (atlas_.image.isNull()) return;
  atlas_.image.fill(0);
  atlas_.dirty = atlas_.image.rect();
}

// Fetches the 3.3 core functions once for the current context; with no current context, or one
// older than 3.3, the device stays unusable.
bool GlDevice::EnsureFunctions() {
  if (gl_) return true;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) return false;
  const QSurfaceFormat format = context->format();
  if (format.majorVersion() < 3 || (format.majorVersion() == 3 && format.minorVersion() < 3)) return false;
  gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
  return gl_ && gl_->initializeOpenGLFunctions();
}

// Index into the eight programs: 2 times the fragment variant plus 1 when lit. Untextured is
// variant 0 whatever the op; textured ops give 1 to 3. Lit and textured with Modulate2x gives 2
// times 2 plus 1, index 5.
std::size_t GlDevice::ProgramIndex(bool lighting, bool textured, ColourOp op) {
  const std::size_t fragment = textured ? 1 + static_cast<std::size_t>(op) : 0;
  return 2 * fragment + (lighting ? 1 : 0);
}

// Builds every program not yet built; a compile or link failure returns at once with those already
// built kept, so a later call resumes from there.
bool GlDevice::EnsurePrograms() {
  // Index 7, lit with the texture alone, is built last in the loop, so its presence with the layer
  // program means all are built.
  if (programs_.back().program && layerProgram_) return true;
  const ColourOp ops[] = {ColourOp::Modulate, ColourOp::Modulate2x, ColourOp::SelectTexture};
  for (const bool lighting : {false, true}) {
    for (int fragment = 0; fragment <= 3; ++fragment) {
      const bool textured = fragment > 0;
      const ColourOp op = textured ? ops[fragment - 1] : ColourOp::Modulate;
      Program& p = programs_[ProgramIndex(lighting, textured, op)];
      if (p.program) continue;
      auto program = std::make_unique<QOpenGLShaderProgram>();
      if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, ShaderSource(kVertexShader, lighting, textured, op)) ||
          !program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                            ShaderSource(kFragmentShader, lighting, textured, op)) ||
          !program->link()) {
        qWarning("scene shader: %s", qPrintable(program->log()));
        return false;
      }
      p = {};
      p.program = std::move(program);
      ++liveObjects_;
      auto at = [&](const char* name) { return p.program->uniformLocation(name); };
      p.viewProjectionAt = at("u_viewProjection");
      p.hasColourAt = at("u_hasColour");
      p.cameraLightAt = at("u_cameraLight");
      p.topLightAt = at("u_topLight");
      p.eyeAt = at("u_eye");
      p.textureAt = at("u_texture");
    }
  }
  if (!layerProgram_) {
    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kLayerVertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kLayerFragmentShader) || !program->link()) {
      qWarning("scene shader: %s", qPrintable(program->log()));
      return false;
    }
    program->bind();
    program->setUniformValue("u_colour", 0);
    program->setUniformValue("u_shows", 1);
    // UseProgram compares against this index, so the next scene draw binds its own program again.
    applied_.program = kPrograms;  // another program is bound now
    layerProgram_ = std::move(program);
    gl_->glGenVertexArrays(1, &layerVertexArray_);
    // The layer program and its vertex array are counted as two live objects, released together in
    // DestroyGlObjects.
    liveObjects_ += 2;
  }
  return true;
}

// Binds a scene program only when it is not already bound. The camera uniforms go in on its first
// bind after BeginFrame, while its set flag is still clear; ApplyState sets the flag after this
// call.
GlDevice::Program& GlDevice::UseProgram(std::size_t index) {
  Program& p = programs_[index];
  if (applied_.program == index) return p;
  p.program->bind();
  applied_.program = index;
  // Row-vector matrices multiply view then projection, uploaded untransposed as the vertex shader
  // expects.
  if (!p.set) {
    const Mat4 viewProjection = camera_.view * camera_.projection;
    gl_->glUniformMatrix4fv(p.viewProjectionAt, 1, GL_FALSE, &viewProjection.m[0][0]);
    gl_->glUniform3f(p.eyeAt, camera_.eye.x, camera_.eye.y, camera_.eye.z);
    gl_->glUniform1i(p.textureAt, 0);
  }
  return p;
}

// The device is open only when the context could be made current and both functions and programs
// are ready; buffers, textures and the label font are refused while it is not.
bool GlDevice::Open() {
  if (!host_.MakeCurrent()) return false;
  const bool usable = EnsureFunctions() && EnsurePrograms();
  host_.DoneCurrent();
  open_ = usable;
  return open_;
}

// Deletes only the names already waiting on the dead lists; objects still in use stay until
// DestroyGlObjects.
void GlDevice::Close() {
  open_ = false;
  if (host_.MakeCurrent()) {
    DeletePending();
    host_.DoneCurrent();
  }
}

// Zero means no buffer. Ids come from the one counter textures use too. A static buffer takes the
// arena's end as its offset, so a buffer made when the arena held 960 bytes starts at byte 960.
BufferId GlDevice::CreateBuffer(VertexFormat format, int vertexCount, BufferUse use) {
  if (!open_ || vertexCount <= 0) return 0;
  const BufferId id = nextId_++;
  // The vertex count is known positive here; the size is in bytes of this format.
  const std::size_t size = static_cast<std::size_t>(vertexCount * VertexSize(format));
  Buffer buffer{format, vertexCount, 0, false, {}};
  // A stream buffer owns its bytes, so rewriting it touches no arena range and needs no flush.
  if (use == BufferUse::Stream) {
    buffer.stream = true;
    buffer.bytes.resize(size);
  } else {
    Arena& arena = ArenaOf(format);
    buffer.offset = arena.bytes.size();
    arena.bytes.resize(arena.bytes.size() + size);
    ++arena.buffers;
  }
  buffers_[id] = std::move(buffer);
  return id;
}

// Writes whole or partial vertex data from firstVertex on; a write past the buffer's end or from a
// negative vertex is refused and changes nothing.
bool GlDevice::WriteBuffer(BufferId id, int firstVertex, std::span<const std::byte> vertices) {
  auto it = buffers_.find(id);
  if (it == buffers_.end() || firstVertex < 0) return false;
  Buffer& buffer = it->second;
  const std::size_t size = static_cast<std::size_t>(VertexSize(buffer.format));
  const std::size_t offset = static_cast<std::size_t>(firstVertex) * size;
  // The check is in bytes: 10 vertices of 28 bytes take a write from vertex 8 of up to 56 bytes.
  if (offset + vertices.size() > static_cast<std::size_t>(buffer.vertices) * size) return false;
  // A layer draw of it left out (or kept) would draw other vertices now.
  ++buffer.writes;
  if (buffer.stream) {
    // Its draws so far took copies of what they draw; those left out of
    // the layer take theirs now.
    if (layer_.drawing && layer_.matching) {
      layer_.matching = false;
      ReplayLayer();
    }
    std::memcpy(buffer.bytes.data() + offset, vertices.data(), vertices.size());
    return true;
  }
  // Draws waiting in the batch read the arena when they go out: they go first.
  StopHolding();
  if (batch_.active && batch_.source == Source::Arena && batch_.state.format == buffer.format) Flush();
  Arena& arena = ArenaOf(buffer.format);
  const std::size_t begin = buffer.offset + offset;
  std::memcpy(arena.bytes.data() + begin, vertices.data(), vertices.size());
  // The dirty range grows to cover every write since the last upload; two writes at 0 to 56 and
  // 280 to 336 upload as 0 to 336 in one call.
  arena.dirtyBegin = std::min(arena.dirtyBegin, begin);
  arena.dirtyEnd = std::max(arena.dirtyEnd, begin + vertices.size());
  return true;
}

// Any queued or held batch may read this buffer's vertices, so everything goes out first.
void GlDevice::ReleaseBuffer(BufferId id) {
  auto it = buffers_.find(id);
  if (it == buffers_.end()) return;
  StopHolding();
  if (batch_.active) Flush();
  // What the scene made goes with it, the pictures of its backdrop and
  // layer too.
  ForgetBackdrop();
  ForgetLayer();
  if (it->second.stream) {
    buffers_.erase(it);
    return;
  }
  Arena& arena = ArenaOf(it->second.format);
  buffers_.erase(it);
  // The space of a buffer is taken back when its whole arena is empty:
  // the scene releases all its buffers together.
  if (--arena.buffers == 0) {
    // Only with no buffer of this format left are offsets free to restart at 0; until then
    // released space stays in place so the other buffers' offsets hold.
    arena.bytes.clear();
    arena.dirtyBegin = SIZE_MAX;
    arena.dirtyEnd = 0;
  }
}

// One decoded picture per path string, shared by a count of users; every call gets a new id. A
// file that does not load removes the entry and gives 0. The OpenGL texture is made only when a
// draw first needs it.
TextureId GlDevice::LoadTexture(const std::filesystem::path& file) {
  if (!open_) return 0;
  const std::string key = file.string();
  const auto entry = files_.try_emplace(key).first;
  TextureFile& shared = entry->second;
  // Only the first user decodes; RGBA8888 is the layout the upload passes as RGBA bytes.
  if (shared.users == 0) {
    const QImage image(QString::fromStdString(key));
    if (image.isNull()) {
      files_.erase(entry);
      return 0;
    }
    shared.image = image.convertToFormat(QImage::Format_RGBA8888);
  }
  ++shared.users;
  const TextureId id = nextId_++;
  textures_[id] = entry;
  return id;
}

// Unknown ids are ignored. The file's picture and texture go with its last user.
void GlDevice::ReleaseTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // A new texture may come to have the old one's OpenGL name.
  ForgetBackdrop();
  ForgetLayer();
  const auto file = it->second;
  textures_.erase(it);
  // Other ids of the same file still use its texture.
  if (--file->second.users > 0) return;
  if (file->second.name) deadTextures_.push_back(file->second.name);
  files_.erase(file);
}

// Only a flag: labels are drawn when the device is open, with the font LabelFont builds on each
// placement.
bool GlDevice::CreateLabelFont() {
  font_ = open_;
  return font_;
}

// The atlas picture, its spots and its texture all go, so labels are painted again afresh.
void GlDevice::ReleaseLabelFont() {
  font_ = false;
  if (atlas_.name) deadTextures_.push_back(atlas_.name);
  atlas_ = {};
}

// Deletes every waiting name in one call per kind and lowers the live count by as many. Without
// functions the lists are kept for a later call.
void GlDevice::DeletePending() {
  if (!gl_) return;
  if (!deadBuffers_.empty()) gl_->glDeleteBuffers(static_cast<GLsizei>(deadBuffers_.size()), deadBuffers_.data());
  if (!deadArrays_.empty()) gl_->glDeleteVertexArrays(static_cast<GLsizei>(deadArrays_.size()), deadArrays_.data());
  if (!deadTextures_.empty()) gl_->glDeleteTextures(static_cast<GLsizei>(deadTextures_.size()), deadTextures_.data());
  if (!deadFramebuffers_.empty()) {
    gl_->glDeleteFramebuffers(static_cast<GLsizei>(deadFramebuffers_.size()), deadFramebuffers_.data());
  }
  if (!deadRenderbuffers_.empty()) {
    gl_->glDeleteRenderbuffers(static_cast<GLsizei>(deadRenderbuffers_.size()), deadRenderbuffers_.data());
  }
  // Balances the increments made where each name was generated.
  liveObjects_ -= static_cast<int>(deadBuffers_.size() + deadArrays_.size() + deadTextures_.size() +
                                   deadFramebuffers_.size() + deadRenderbuffers_.size());
  deadBuffers_.clear();
  deadArrays_.clear();
  deadTextures_.clear();
  deadFramebuffers_.clear();
  deadRenderbuffers_.clear();
}

// Queues the pair for deletion and clears the record, capacity included, so PrepareVertices makes
// new storage.
void GlDevice::DeleteVertices(GlVertices& gl) {
  if (gl.vbo) deadBuffers_.push_back(gl.vbo);
  if (gl.vao) deadArrays_.push_back(gl.vao);
  gl = {};
}

// Drops every OpenGL object and the functions while keeping the memory copies. Arenas are marked
// wholly dirty, frame vertices unuploaded and file textures nameless, so the next BeginFrame
// rebuilds programs and the next draws upload again.
void GlDevice::DestroyGlObjects() {
  if (!gl_) return;
  batch_ = {};
  for (Arena& arena : arenas_) {
    DeleteVertices(arena.gl);
    // Whole arenas are marked dirty: their new storage holds nothing.
    arena.dirtyBegin = 0;
    arena.dirtyEnd = arena.bytes.size();
  }
  for (FrameVertices& frame : frame_) {
    DeleteVertices(frame.gl);
    frame.uploaded = 0;
  }
  for (auto& [path, file] : files_) {
    if (file.name) deadTextures_.push_back(file.name);
    file.name = 0;
  }
  // The labels are drawn again into a new picture when next needed.
  if (atlas_.name) deadTextures_.push_back(atlas_.name);
  atlas_ = {};
  ForgetBackdrop();
  ForgetLayer();
  if (layerVertexArray_) deadArrays_.push_back(layerVertexArray_);
  layerVertexArray_ = 0;
  DeletePending();
  for (Program& p : programs_) {
    if (p.program) --liveObjects_;
    p = {};
  }
  if (layerProgram_) --liveObjects_;
  layerProgram_.reset();
  applied_ = {};
  // With no functions, EnsureFunctions fetches them again for whichever context is current then.
  gl_ = nullptr;
}

void GlDevice::BindVertexArray(GLuint vao) {
  if (applied_.vao == vao) return;
  gl_->glBindVertexArray(vao);
  applied_.vao = vao;
}

void GlDevice::BindArrayBuffer(GLuint vbo) {
  if (applied_.arrayBuffer == vbo) return;
  gl_->glBindBuffer(GL_ARRAY_BUFFER, vbo);
  applied_.arrayBuffer = vbo;
}

// Makes a vertex array over the buffer with the attribute locations the vertex shader declares: 0
// position, 1 normal, 2 colour, 3 texture coordinates, each only where the format has it.
GLuint GlDevice::NewVertexArray(GLuint vbo, VertexFormat format) {
  GLuint vao = 0;
  gl_->glGenVertexArrays(1, &vao);
  BindVertexArray(vao);
  BindArrayBuffer(vbo);
  const GLsizei stride = VertexSize(format);
  const Layout layout = LayoutOf(format);
  auto at = [](int offset) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)); };
  gl_->glEnableVertexAttribArray(0);
  gl_->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
  if (layout.normal >= 0) {
    gl_->glEnableVertexAttribArray(1);
    gl_->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(layout.normal));
  }
  if (layout.colour >= 0) {
    // ARGB in a little-endian word: the bytes are blue, green, red, alpha.
    gl_->glEnableVertexAttribArray(2);
    gl_->glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(layout.colour));
  }
  if (layout.uv >= 0) {
    gl_->glEnableVertexAttribArray(3);
    gl_->glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(layout.uv));
  }
  return vao;
}

// Makes the buffer and its vertex array once, binds the array, and grows storage when the bytes
// needed exceed it. The new capacity is one and a half times the need, at least 4096: 10000 bytes
// give 15000, 100 give 4096. True means storage was made anew and holds nothing.
bool GlDevice::PrepareVertices(GlVertices& gl, VertexFormat format, std::size_t needed) {
  if (!gl.vbo) {
    gl_->glGenBuffers(1, &gl.vbo);
    gl.vao = NewVertexArray(gl.vbo, format);
    liveObjects_ += 2;
  }
  BindVertexArray(gl.vao);
  // Enough room: the old contents stay and only changed bytes need uploading.
  if (needed <= gl.capacity) return false;
  // Room to grow, so that a growing scene does not make storage every frame.
  gl.capacity = std::max<std::size_t>(needed + needed / 2, 4096);
  BindArrayBuffer(gl.vbo);
  gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.capacity), nullptr, GL_DYNAMIC_DRAW);
  return true;
}

// After growing, the whole arena goes up again; otherwise only the dirty range. The range is then
// empty until the next write.
void GlDevice::UploadArena(Arena& arena, VertexFormat format) {
  if (PrepareVertices(arena.gl, format, arena.bytes.size())) {
    arena.dirtyBegin = 0;
    arena.dirtyEnd = arena.bytes.size();
  }
  // The arena may have been cleared since the range was marked; its end never passes the bytes
  // that exist.
  arena.dirtyEnd = std::min(arena.dirtyEnd, arena.bytes.size());
  if (arena.dirtyBegin < arena.dirtyEnd) {
    BindArrayBuffer(arena.gl.vbo);
    gl_->glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(arena.dirtyBegin),
                         static_cast<GLsizeiptr>(arena.dirtyEnd - arena.dirtyBegin), arena.bytes.data() + arena.dirtyBegin);
  }
  arena.dirtyBegin = SIZE_MAX;
  arena.dirtyEnd = 0;
}

// Frame vertices only grow within a frame, so only the tail since the last upload goes up: 3000
// uploaded of 4200 sends bytes 3000 to 4199.
void GlDevice::UploadFrameVertices(FrameVertices& frame, VertexFormat format) {
  const std::size_t end = frame.bytes.size();
  // Storage made anew (grown) holds nothing yet. The draws that went out
  // need nothing of it, but the batch going out now may: a draw's vertices
  // are copied before the batch before it goes out, and go up with it.
  if (PrepareVertices(frame.gl, format, end)) frame.uploaded = 0;
  if (frame.uploaded < end) {
    BindArrayBuffer(frame.gl.vbo);
    gl_->glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(frame.uploaded),
                         static_cast<GLsizeiptr>(end - frame.uploaded), frame.bytes.data() + frame.uploaded);
  }
  frame.uploaded = end;
}

// Appends the draw's vertices to this frame's vertices of the format, placing positions and
// normals by the world transform, and returns the vertex index where they start.
GLint GlDevice::CopyToFrame(const Buffer& buffer, int firstVertex, int count, const Mat4& world) {
  FrameVertices& frame = FrameOf(buffer.format);
  const std::size_t size = static_cast<std::size_t>(VertexSize(buffer.format));
  const std::byte* from = (buffer.stream ? buffer.bytes.data() : ArenaOf(buffer.format).bytes.data() + buffer.offset) +
                          static_cast<std::size_t>(firstVertex) * size;
  const std::size_t at = frame.bytes.size();
  frame.bytes.insert(frame.bytes.end(), from, from + static_cast<std::size_t>(count) * size);
  if (!(world == Mat4::Identity())) {
    // The scene's world transforms are affine: a position keeps w = 1, so
    // the division by w can go (the sums are TransformCoord's, in its order).
    const auto& m = world.m;
    // A matrix is affine when its last column is 0, 0, 0, 1; only then is the division by w left
    // out.
    const bool affine = m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f;
    const int normal = LayoutOf(buffer.format).normal;
    for (std::byte* v = frame.bytes.data() + at; v != frame.bytes.data() + frame.bytes.size(); v += size) {
      Vec3 p;
      std::memcpy(&p, v, sizeof p);
      if (affine) {
        p = {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0], p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
             p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
      } else {
        p = TransformCoord(p, world);
      }
      std::memcpy(v, &p, sizeof p);
      if (normal < 0) continue;
      Vec3 n;
      std::memcpy(&n, v + normal, sizeof n);
      n = TransformNormal(n, world);
      std::memcpy(v + normal, &n, sizeof n);
    }
  }
  // The frame's bytes hold only whole vertices of this format, so the division is exact.
  return static_cast<GLint>(at / size);
}

GLuint GlDevice::UploadImage(const QImage& image, GLint wrap) {
  return NewTexture(image.width(), image.height(), image.constBits(), wrap);
}

// Makes a texture with nearest filtering and no mipmaps, left bound on unit 0 and recorded as
// bound. Null pixels give storage of that size with no contents.
GLuint GlDevice::NewTexture(int width, int height, const void* pixels, GLint wrap) {
  GLuint name = 0;
  gl_->glGenTextures(1, &name);
  ++liveObjects_;
  gl_->glBindTexture(GL_TEXTURE_2D, name);
  applied_.boundTexture = name;
  // RGBA rows are whole multiples of 4 bytes, so an alignment of 4 never pads them.
  gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return name;
}

// 0 means no texture: for an id of 0 or an unknown id the draw goes untextured. The upload repeats
// the picture beyond its edges.
GLuint GlDevice::TextureName(TextureId id) {
  if (id == 0) return 0;
  auto it = textures_.find(id);
  if (it == textures_.end()) return 0;
  TextureFile& file = it->second->second;
  if (!file.name) file.name = UploadImage(file.image, GL_REPEAT);
  return file.name;
}

// Resets everything one frame gathers, even when the device cannot draw, so that nothing of the
// last frame stays held.
void GlDevice::BeginFrame(std::uint32_t clearArgb, const CameraSetup& camera) {
  inFrame_ = open_ && EnsureFunctions() && EnsurePrograms();
  batch_ = {};
  drawCalls_ = 0;
  frameVertices_ = 0;
  handedOver_ = false;
  backdropReused_ = false;
  backdrop_.held.clear();
  layerReused_ = false;
  layer_.started = false;
  layer_.drawing = false;
  layer_.showsDrawn = false;
  layer_.before.clear();
  layer_.held.clear();
  layer_.matching = false;
  hold_ = Hold::None;
  clearPending_ = 0;
  clearArgb_ = clearArgb;
  // Frame vertices start empty every frame; indices a draw received from CopyToFrame hold only
  // within this frame.
  for (FrameVertices& frame : frame_) {
    frame.bytes.clear();
    frame.uploaded = 0;
  }
  // The state below is set only with a current, usable context.
  if (!inFrame_) return;
  DeletePending();
  // Whatever drew between two frames may have left other objects bound.
  applied_ = {};
  camera_ = camera;
  gl_->glViewport(0, 0, static_cast<GLsizei>(viewport_.width * devicePixelRatio_),
                  static_cast<GLsizei>(viewport_.height * devicePixelRatio_));
  SetClearColour(clearArgb);
  gl_->glClearDepth(1.0);
  // Cleared when the first draw goes out: a kept still layer puts its
  // depth down in place of the cleared depth, a kept backdrop its colour
  // in place of the cleared colour.
  clearPending_ = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  gl_->glDepthFunc(GL_LEQUAL);
  gl_->glFrontFace(GL_CW);  // the faces the scene shows wind clockwise on screen
  gl_->glCullFace(GL_BACK);
  gl_->glLineWidth(1.0f);
  // Each program takes the camera when a draw first needs it.
  for (Program& p : programs_) p.set = false;
  gl_->glActiveTexture(GL_TEXTURE0);
  // The frame's first draws are held until EndBackdrop decides whether they match a kept picture.
  hold_ = Hold::Backdrop;
}

// Splits 0xAARRGGBB: 0xFF336699 clears to red 0.2, green 0.4, blue 0.6, alpha 1.
void GlDevice::SetClearColour(std::uint32_t argb) {
  gl_->glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
}

// A clear obeys the depth mask and scissor, so both are opened first; the cleared bits no longer
// wait.
void GlDevice::ClearFrame(GLbitfield buffers) {
  gl_->glDepthMask(GL_TRUE);
  gl_->glDisable(GL_SCISSOR_TEST);
  gl_->glClear(buffers);
  clearPending_ &= ~buffers;
  applied_.valid = false;  // the depth mask and scissor test as set here
}

// Sets only what differs from the cached state, or all of it when the cache is invalid, then the
// program and its per-draw uniforms, then the texture.
void GlDevice::ApplyState(const RenderState& s, GLuint texture) {
  const bool all = !applied_.valid;
  const RenderState& was = applied_.state;
  auto toggle = [&](GLenum capability, bool on) {
    if (on) {
      gl_->glEnable(capability);
    } else {
      gl_->glDisable(capability);
    }
  };
  if (all || s.depthTest != was.depthTest) toggle(GL_DEPTH_TEST, s.depthTest);
  if (all || s.depthWrite != was.depthWrite) gl_->glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  if (all || s.blend != was.blend) toggle(GL_BLEND, s.blend);
  // Alpha blends over what is drawn; the other mode multiplies the frame's colour by the
  // fragment's.
  if (all || s.blendMode != was.blendMode) {
    if (s.blendMode == BlendMode::Alpha) {
      gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      gl_->glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    }
  }
  // Culling is on exactly when the state asks for it; the faces culled are the back ones set in
  // BeginFrame.
  if (all || s.cullCounterClockwise != was.cullCounterClockwise) toggle(GL_CULL_FACE, s.cullCounterClockwise);
  if (all || s.clip != was.clip) ApplyClip(s.clip);
  Program& p = UseProgram(ProgramIndex(s.lighting, texture != 0, s.colourOp));
  const bool hasColour = HasColour(s.format);
  if (!p.set || hasColour != p.hasColour) gl_->glUniform1i(p.hasColourAt, hasColour);
  // Unlit programs are compiled without the lights, so their uniforms are left alone.
  if (s.lighting && (!p.set || s.cameraLight != p.cameraLight)) gl_->glUniform1i(p.cameraLightAt, s.cameraLight);
  if (s.lighting && (!p.set || s.topLight != p.topLight)) gl_->glUniform1i(p.topLightAt, s.topLight);
  p.set = true;
  p.hasColour = hasColour;
  p.cameraLight = s.cameraLight;
  p.topLight = s.topLight;
  // An untextured draw leaves the last texture bound: changing textures
  // is dear on a software renderer.
  if (texture != 0 && texture != applied_.boundTexture) {
    gl_->glBindTexture(GL_TEXTURE_2D, texture);
    applied_.boundTexture = texture;
  }
  applied_.valid = true;
  applied_.state = s;
}

// An empty clip turns the scissor off. For a 1.5 ratio and 800 by 600 viewport, a clip of 10.2,
// 20, 100.5, 40 gives pixels 15 to 151 across and 30 to 60 down, and a scissor of 15, 840, 136,
// 30.
void GlDevice::ApplyClip(const ClipRect& clip) {
  if (clip.Empty()) {
    gl_->glDisable(GL_SCISSOR_TEST);
    return;
  }
  // In device pixels, rows counted from the bottom; whole pixels outward.
  const double ratio = devicePixelRatio_;
  const int width = static_cast<int>(viewport_.width * ratio);
  const int height = static_cast<int>(viewport_.height * ratio);
  // Each edge stays inside the frame and the right and bottom never fall below the left and top,
  // so the size is never negative.
  const int left = std::clamp(static_cast<int>(std::floor(clip.left * ratio)), 0, width);
  const int right = std::clamp(static_cast<int>(std::ceil(clip.right * ratio)), left, width);
  const int top = std::clamp(static_cast<int>(std::floor(clip.top * ratio)), 0, height);
  const int bottom = std::clamp(static_cast<int>(std::ceil(clip.bottom * ratio)), top, height);
  gl_->glEnable(GL_SCISSOR_TEST);
  gl_->glScissor(left, height - bottom, right - left, bottom - top);
}

// Draws that do not fit their buffer, or with no primitives, are dropped quietly.
void GlDevice::Draw(const RenderState& state, Primitive primitive, BufferId id, int firstVertex, int primitiveCount) {
  if (!inFrame_ || primitiveCount <= 0) return;
  auto it = buffers_.find(id);
  if (it == buffers_.end()) return;
  const Buffer& buffer = it->second;
  const int count = VertexCount(primitive, primitiveCount);
  // A count of 0 from an unknown primitive passes here and draws nothing.
  if (firstVertex < 0 || firstVertex + count > buffer.vertices) return;
  if (layer_.drawing) {
    const LayerDraw draw{state, primitive, id, buffer.writes, firstVertex, primitiveCount};
    // A layer with any draw that does not test and write depth, or that blends, is never compared
    // or kept: its picture would depend on what lies under it.
    if (!state.depthTest || !state.depthWrite || state.blend) layer_.comparable = false;
    if (layer_.matching) {
      const std::size_t next = layer_.current.draws.size();
      if (layer_.comparable && next < layer_.kept.draws.size() && draw == layer_.kept.draws[next]) {
        // The kept layer has it.
        layer_.current.draws.push_back(draw);
        return;
      }
      layer_.matching = false;
      ReplayLayer();
    }
    layer_.current.draws.push_back(draw);
  }
  QueueDraw(state, primitive, buffer, firstVertex, count);
}

// Queues with the texture's OpenGL name, so draws with different ids of the same file share a
// batch.
void GlDevice::QueueDraw(const RenderState& state, Primitive primitive, const Buffer& buffer, int firstVertex,
                         int count) {
  RenderState s = state;
  s.format = buffer.format;
  s.world = Mat4::Identity();  // the vertices go out placed
  // Textures of one picture file are one texture here.
  const GLuint texture = TextureName(state.texture);
  s.texture = 0;
  // Static vertices drawn unplaced are drawn from the arena where they lie; arena vertex index is
  // offset over vertex size. Stream or placed vertices are copied into the frame.
  if (buffer.stream || !(state.world == Mat4::Identity())) {
    Queue(s, texture, primitive, Source::Frame, CopyToFrame(buffer, firstVertex, count, state.world), count);
  } else {
    const std::size_t base = buffer.offset / static_cast<std::size_t>(VertexSize(buffer.format));
    Queue(s, texture, primitive, Source::Arena, static_cast<GLint>(base) + firstVertex, count);
  }
}

// Starts a new batch whenever anything that decides how it draws changes; labels draw with another
// matrix and never share a batch with scene draws.
void GlDevice::Queue(const RenderState& state, GLuint texture, Primitive primitive, Source source, GLint first,
                     GLsizei count, bool labels) {
  if (!batch_.active || batch_.primitive != primitive || batch_.source != source || batch_.texture != texture ||
      batch_.labels != labels || !(batch_.state == state)) {
    Flush();
    batch_.active = true;
    batch_.state = state;
    batch_.texture = texture;
    batch_.primitive = primitive;
    batch_.source = source;
    batch_.labels = labels;
  }
  // Lists that follow on from each other are one range.
  if (IsList(primitive) && !batch_.firsts.empty() && batch_.firsts.back() + batch_.counts.back() == first) {
    // A list of 36 vertices from 0 followed by one from 36 becomes one range of 72.
    batch_.counts.back() += count;
    return;
  }
  batch_.firsts.push_back(first);
  batch_.counts.push_back(count);
}

// With nothing held the batch goes out now; otherwise it moves to the list of what is held and a
// fresh batch begins.
void GlDevice::Flush() {
  if (!batch_.active) return;
  switch (hold_) {
    case Hold::None:
      Issue();
      return;
    case Hold::Backdrop:
      backdrop_.held.push_back(std::move(batch_));
      break;
    case Hold::BeforeLayer:
      layer_.before.push_back(std::move(batch_));
      break;
    case Hold::Layer:
      layer_.held.push_back(std::move(batch_));
      break;
  }
  batch_ = {};
}

// Keeps the batch's state for the next Queue comparison but marks it inactive and empties its
// ranges.
void GlDevice::Issue() {
  batch_.active = false;
  IssueBatch(batch_, true);
  batch_.firsts.clear();
  batch_.counts.clear();
}

// intoFrame is false for draws into the layer's own frame buffers: they take no pending clear and
// are not counted.
void GlDevice::IssueBatch(const Batch& batch, bool intoFrame) {
  if (intoFrame && clearPending_) ClearFrame(clearPending_);
  const VertexFormat format = batch.state.format;
  ApplyState(batch.state, batch.texture);
  if (batch.source == Source::Arena) {
    UploadArena(ArenaOf(format), format);
  } else {
    UploadFrameVertices(FrameOf(format), format);
  }
  const Mat4 identity;
  const GLint viewProjectionAt = programs_[applied_.program].viewProjectionAt;
  // Label and screen vertices are already in device coordinates, so the camera is swapped for
  // identity and restored after.
  if (batch.labels) gl_->glUniformMatrix4fv(viewProjectionAt, 1, GL_FALSE, &identity.m[0][0]);
  const GLenum mode = Mode(batch.primitive);
  if (batch.firsts.size() == 1) {
    gl_->glDrawArrays(mode, batch.firsts[0], batch.counts[0]);
  } else {
    gl_->glMultiDrawArrays(mode, batch.firsts.data(), batch.counts.data(), static_cast<GLsizei>(batch.firsts.size()));
  }
  ++drawCalls_;
  if (batch.labels) {
    const Mat4 viewProjection = camera_.view * camera_.projection;
    gl_->glUniformMatrix4fv(viewProjectionAt, 1, GL_FALSE, &viewProjection.m[0][0]);
  }
  if (!intoFrame) return;
  for (const GLsizei count : batch.counts) frameVertices_ += count;
  // The commands are flushed once per frame when its vertices reach half the last frame's, given
  // that count reached leastVerticesToHandOver_; a last frame of 40000 flushes at 20000.
  if (!handedOver_ && lastFrameVertices_ >= leastVerticesToHandOver_ && frameVertices_ >= lastFrameVertices_ / 2) {
    gl_->glFlush();
    handedOver_ = true;
  }
}

// Finds or paints a label's picture in the atlas. Rows are filled left to right; each label starts
// after a 2-texel gap. A label too big for the atlas gives nothing and is not drawn.
std::optional<GlDevice::LabelSpot> GlDevice::PlaceLabel(const std::string& text, std::uint32_t argb) {
  const auto key = std::make_pair(text, argb);
  // A text in another colour is another picture.
  if (auto it = atlas_.spots.find(key); it != atlas_.spots.end()) return it->second;
  const QFont font = LabelFont();
  const QString string = QString::fromStdString(text);
  const QFontMetrics metrics(font);
  const QSize logical(std::max(1, metrics.horizontalAdvance(string)), std::max(1, metrics.height()));
  // Painted in device pixels so the label stays sharp at the current ratio.
  QImage image((QSizeF(logical) * devicePixelRatio_).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio_);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(argb));
  painter.drawText(QRect(QPoint(0, 0), logical), Qt::AlignCenter | Qt::TextSingleLine, string);
  painter.end();
  const QImage picture = image.convertToFormat(QImage::Format_RGBA8888);
  // A picture that fits at all fits from the atlas's edge plus the gap.
  if (picture.width() + kAtlasGap > kAtlasWidth || picture.height() + kAtlasGap > kAtlasHeight) return std::nullopt;
  if (atlas_.image.isNull()) {
    atlas_.image = QImage(kAtlasWidth, kAtlasHeight, QImage::Format_RGBA8888);
    atlas_.image.fill(0);
  }
  // At rowX 1000, a 30-texel label would end at 1032 past 1024, so it starts a new row below the
  // tallest label of this one plus the gap.
  if (atlas_.rowX + picture.width() + kAtlasGap > kAtlasWidth) {
    atlas_.rowX = 0;
    atlas_.rowY += atlas_.rowHeight + kAtlasGap;
    atlas_.rowHeight = 0;
  }
  if (atlas_.rowY + picture.height() + kAtlasGap > kAtlasHeight) {
    // Full (only texts that change all the time could fill it): start afresh.
    ForgetLabels();
  }
  // The gap lies before and above each label, so neighbouring labels never bleed into each other.
  const LabelSpot spot{atlas_.rowX + kAtlasGap, atlas_.rowY + kAtlasGap, picture.width(), picture.height()};
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 4;
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(atlas_.image.scanLine(spot.y + y) + static_cast<std::size_t>(spot.x) * 4, picture.constScanLine(y), rowBytes);
  }
  atlas_.dirty |= QRect(spot.x, spot.y, spot.width, spot.height);
  atlas_.rowX = spot.x + spot.width;
  atlas_.rowHeight = std::max(atlas_.rowHeight, spot.height);
  atlas_.spots.emplace(key, spot);
  return spot;
}

// The first upload sends the whole picture; later ones send only the rows the dirty rectangle
// spans, full width, so each row is contiguous in the picture.
void GlDevice::UploadLabelAtlas() {
  if (!atlas_.name) {
    atlas_.name = UploadImage(atlas_.image, GL_CLAMP_TO_EDGE);
  } else if (!atlas_.dirty.isEmpty()) {
    // The rows of the new labels, whole.
    if (applied_.boundTexture != atlas_.name) {
      gl_->glBindTexture(GL_TEXTURE_2D, atlas_.name);
      applied_.boundTexture = atlas_.name;
    }
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas_.dirty.top(), kAtlasWidth, atlas_.dirty.height(), GL_RGBA,
                         GL_UNSIGNED_BYTE, atlas_.image.constScanLine(atlas_.dirty.top()));
  }
  atlas_.dirty = {};
}

// Needs an open frame, the label flag and a viewport of some size; label rectangles are in logical
// pixels.
void GlDevice::DrawLabels(std::span<const Label> labels) {
  if (!inFrame_ || !font_ || viewport_.width <= 0 || viewport_.height <= 0) return;
  // The label picture changes under its draws: they are no backdrop.
  StopHolding();
  // Logical pixels to device coordinates: across 800, x 200 gives -0.5; y runs down, so y 0 gives
  // 1.
  auto ndcX = [&](double x) { return static_cast<float>(2.0 * x / viewport_.width - 1.0); };
  auto ndcY = [&](double y) { return static_cast<float>(1.0 - 2.0 * y / viewport_.height); };
  std::vector<TexVertex> quads;
  for (const Label& label : labels) {
    const std::optional<LabelSpot> spot = PlaceLabel(label.text, label.argb);
    if (!spot) continue;
    const double width = spot->width / devicePixelRatio_;
    const double height = spot->height / devicePixelRatio_;
    // Centred across the rectangle, standing on its bottom edge.
    const float left = ndcX((label.rect.left + label.rect.right) / 2.0 - width / 2.0);
    const float right = ndcX((label.rect.left + label.rect.right) / 2.0 + width / 2.0);
    const float bottom = ndcY(label.rect.bottom);
    const float top = ndcY(label.rect.bottom - height);
    const float u0 = static_cast<float>(spot->x) / kAtlasWidth;
    const float u1 = static_cast<float>(spot->x + spot->width) / kAtlasWidth;
    const float v0 = static_cast<float>(spot->y) / kAtlasHeight;
    const float v1 = static_cast<float>(spot->y + spot->height) / kAtlasHeight;
    const TexVertex bottomLeft{left, bottom, 0.0f, u0, v1};
    const TexVertex topLeft{left, top, 0.0f, u0, v0};
    const TexVertex bottomRight{right, bottom, 0.0f, u1, v1};
    const TexVertex topRight{right, top, 0.0f, u1, v0};
    quads.insert(quads.end(), {bottomLeft, topLeft, bottomRight, topLeft, topRight, bottomRight});
  }
  if (quads.empty()) return;
  UploadLabelAtlas();
  QueueScreenQuads(quads, atlas_.name, true);
}

// Appends screen-space vertices to the frame's textured vertices and queues them as one textured
// list, without depth or culling and with the texture's colour alone.
void GlDevice::QueueScreenQuads(std::span<const TexVertex> quads, GLuint texture, bool blend) {
  FrameVertices& frame = FrameOf(VertexFormat::Tex);
  const std::size_t first = frame.bytes.size() / sizeof(TexVertex);
  const auto bytes = std::as_bytes(quads);
  frame.bytes.insert(frame.bytes.end(), bytes.begin(), bytes.end());
  RenderState s;
  s.format = VertexFormat::Tex;
  s.lighting = false;
  s.depthTest = false;
  s.depthWrite = false;
  s.blend = blend;
  s.cullCounterClockwise = false;
  s.colourOp = ColourOp::SelectTexture;
  // Every screen quad is queued as labels, so IssueBatch draws it with the identity matrix.
  Queue(s, texture, Primitive::TriangleList, Source::Frame, static_cast<GLint>(first), static_cast<GLsizei>(quads.size()),
        true);
}

// Equal keys mean the same held draws over the same bytes, camera, viewport, ratio and clear
// colour.
bool GlDevice::BackdropKey::operator==(const BackdropKey& other) const {
  // The vertices compared as one block of bytes, not byte by byte.
  return vertices.size() == other.vertices.size() &&
         (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size()) == 0) &&
         batches == other.batches && camera.view == other.camera.view &&
         camera.projection == other.camera.projection && camera.eye == other.camera.eye &&
         viewport.width == other.viewport.width && viewport.height == other.viewport.height &&
         devicePixelRatio == other.devicePixelRatio && clearArgb == other.clearArgb;
}

// Copies the bytes each held batch would draw, range by range, so that later writes to an arena or
// the next frame's vertices cannot change the key.
GlDevice::BackdropKey GlDevice::KeyOfHeld() const {
  BackdropKey key;
  key.batches = backdrop_.held;
  for (const Batch& batch : backdrop_.held) {
    const VertexFormat format = batch.state.format;
    const std::size_t size = static_cast<std::size_t>(VertexSize(format));
    const std::vector<std::byte>& bytes =
        batch.source == Source::Arena ? arenas_[static_cast<std::size_t>(format)].bytes
                                      : frame_[static_cast<std::size_t>(format)].bytes;
    for (std::size_t i = 0; i < batch.firsts.size(); ++i) {
      const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(batch.firsts[i]) * size);
      key.vertices.insert(key.vertices.end(), from, from + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(batch.counts[i]) * size));
    }
  }
  key.camera = camera_;
  key.viewport = viewport_;
  key.devicePixelRatio = devicePixelRatio_;
  key.clearArgb = clearArgb_;
  return key;
}

// Decides on the held backdrop: reuse the kept picture, keep the picture when drawn the same as
// last frame, hold on until the still layer, or draw it.
void GlDevice::EndBackdrop() {
  if (!inFrame_ || hold_ != Hold::Backdrop) return;
  Flush();
  BackdropKey key = KeyOfHeld();
  const int width = static_cast<int>(viewport_.width * devicePixelRatio_);
  const int height = static_cast<int>(viewport_.height * devicePixelRatio_);
  // A picture of another size than the frame's now is never put down.
  if (backdrop_.picture && backdrop_.width == width && backdrop_.height == height && key == backdrop_.kept) {
    // The held draws were the frame's first: none of its vertices is needed.
    backdrop_.held.clear();
    for (FrameVertices& frame : frame_) {
      frame.bytes.clear();
      frame.uploaded = 0;
    }
    hold_ = keepsLayers_ ? Hold::BeforeLayer : Hold::None;
    PutDownBackdrop();
    backdropReused_ = true;
  } else {
    // A backdrop drawn the same twice running is kept: copying the picture
    // waits for the renderer to draw it, too dear to do every frame. The
    // picture holds no depth: a backdrop that writes depth is not kept.
    const bool writesDepth = std::any_of(key.batches.begin(), key.batches.end(),
                                         [](const Batch& b) { return b.state.depthTest && b.state.depthWrite; });
    // Only a second identical backdrop running is copied, so a backdrop that changes every frame
    // never pays for the copy.
    if (!writesDepth && backdrop_.lastValid && key == backdrop_.last) {
      StopHolding();
      // The picture is of the cleared frame, whatever the backdrop drew.
      if (clearPending_) ClearFrame(clearPending_);
      if (KeepBackdrop()) backdrop_.kept = key;
    } else if (keepsLayers_) {
      // Held on with what follows up to the still layer.
      layer_.before = std::move(backdrop_.held);
      backdrop_.held.clear();
      hold_ = Hold::BeforeLayer;
    } else {
      StopHolding();
    }
  }
  backdrop_.last = std::move(key);
  backdrop_.lastValid = true;
}

// The frame buffer drawn and read when both are one and not multisampled, else nothing; 0 is the
// window's.
std::optional<GLint> GlDevice::SingleSampleFrame() {
  GLint drawFramebuffer = 0;
  GLint readFramebuffer = 0;
  GLint samples = 0;
  gl_->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
  gl_->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  gl_->glGetIntegerv(GL_SAMPLES, &samples);
  if (drawFramebuffer != readFramebuffer || samples != 0) return std::nullopt;
  return drawFramebuffer;
}

// Copies the frame's colour, as drawn so far, into the backdrop picture. It fails when the frame
// has no size or is not a single-sampled buffer of one.
bool GlDevice::KeepBackdrop() {
  const int width = static_cast<int>(viewport_.width * devicePixelRatio_);
  const int height = static_cast<int>(viewport_.height * devicePixelRatio_);
  if (width <= 0 || height <= 0) return false;
  const std::optional<GLint> frame = SingleSampleFrame();
  if (!frame) return false;
  if (!backdrop_.picture || backdrop_.width != width || backdrop_.height != height) {
    if (backdrop_.picture) deadTextures_.push_back(backdrop_.picture);
    if (backdrop_.framebuffer) deadFramebuffers_.push_back(backdrop_.framebuffer);
    // The new texture is left bound, as the copy below needs.
    backdrop_.picture = NewTexture(width, height, nullptr, GL_CLAMP_TO_EDGE);
    // To copy the picture back into a frame of its format.
    backdrop_.framebuffer = NewFramebuffer(backdrop_.picture, 0);
    // NewFramebuffer leaves its own buffer bound; the copy must read from the frame.
    BindFramebuffer(static_cast<GLuint>(*frame));
    backdrop_.width = width;
    backdrop_.height = height;
  } else if (applied_.boundTexture != backdrop_.picture) {
    gl_->glBindTexture(GL_TEXTURE_2D, backdrop_.picture);
    applied_.boundTexture = backdrop_.picture;
  }
  // Copies from the read frame buffer into the texture bound on unit 0.
  gl_->glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  return true;
}

// Only while the colour clear still waits, with a picture frame buffer, into a frame buffer of its
// own whose colour is 8 bits a channel: the copy needs formats that agree.
void GlDevice::PutDownBackdrop() {
  // Into a frame with nothing drawn yet of the picture's format, copied
  // in place of the cleared colour: the copy is the picture's every texel
  // as drawing it would put it down, without a pass of the renderer over
  // the whole frame.
  if ((clearPending_ & GL_COLOR_BUFFER_BIT) && backdrop_.framebuffer) {
    // The window's frame buffer, named 0, always takes the drawn quad.
    const std::optional<GLint> frame = SingleSampleFrame();
    if (frame && *frame != 0 && FrameColourIsRgba8()) {
      gl_->glDisable(GL_SCISSOR_TEST);
      applied_.valid = false;  // the scissor test as set here
      gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, backdrop_.framebuffer);
      gl_->glBlitFramebuffer(0, 0, backdrop_.width, backdrop_.height, 0, 0, backdrop_.width, backdrop_.height,
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
      BindFramebuffer(static_cast<GLuint>(*frame));
      clearPending_ &= ~static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT);
      return;
    }
  }
  // Else over the whole picture, texel for pixel: the texture's rows run bottom
  // up as the frame's do.
  const TexVertex quad[6] = {{-1.0f, -1.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
                             {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},  {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
                             {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},   {1.0f, -1.0f, 0.0f, 1.0f, 0.0f}};
  QueueScreenQuads(quad, backdrop_.picture, false);
}

// Both keys go too, so a picture is kept again only after two matching backdrops.
void GlDevice::ForgetBackdrop() {
  if (backdrop_.picture) deadTextures_.push_back(backdrop_.picture);
  if (backdrop_.framebuffer) deadFramebuffers_.push_back(backdrop_.framebuffer);
  backdrop_.picture = 0;
  backdrop_.framebuffer = 0;
  backdrop_.width = 0;
  backdrop_.height = 0;
  backdrop_.kept = {};
  backdrop_.last = {};
  backdrop_.lastValid = false;
}

// Ends all holding: layer draws skipped while matching go back in, the batch in hand joins its
// held list, and every held batch goes out in frame order: backdrop, before the layer, then the
// layer.
void GlDevice::StopHolding() {
  if (hold_ == Hold::None) return;
  if (layer_.matching) {
    layer_.matching = false;
    ReplayLayer();
  }
  Flush();
  hold_ = Hold::None;
  // Holding is already off, so each Issue draws straight into the frame.
  for (std::vector<Batch>* held : {&backdrop_.held, &layer_.before, &layer_.held}) {
    for (Batch& batch : *held) {
      batch_ = std::move(batch);
      Issue();
    }
    held->clear();
  }
  batch_ = {};
}

// Queues again every draw recorded for this frame's layer, including the ones matching had
// skipped; the buffer must still exist.
void GlDevice::ReplayLayer() {
  for (const LayerDraw& draw : layer_.current.draws) {
    const Buffer& buffer = buffers_.at(draw.buffer);
    QueueDraw(draw.state, draw.primitive, buffer, draw.firstVertex, VertexCount(draw.primitive, draw.primitiveCount));
  }
}

// True when no draw before the layer both writes depth and blends.
bool GlDevice::OpaqueDepthWriters() const {
  return std::none_of(layer_.before.begin(), layer_.before.end(), [](const Batch& b) {
    return b.state.depthTest && b.state.depthWrite && b.state.blend;
  });
}

// The layer's view alone; its draws are compared apart.
bool GlDevice::LayerKey::SameView(const LayerKey& other) const {
  return camera.view == other.camera.view && camera.projection == other.camera.projection &&
         camera.eye == other.camera.eye && viewport.width == other.viewport.width &&
         viewport.height == other.viewport.height && devicePixelRatio == other.devicePixelRatio;
}

// Once per frame, and only when layers are kept. A backdrop still held ends here and the draws up
// to now form one list of what comes before.
void GlDevice::BeginStillLayer() {
  if (!inFrame_ || layer_.started || !keepsLayers_) return;
  // The backdrop ends here at the latest.
  if (hold_ == Hold::Backdrop) StopHolding();
  Flush();
  layer_.started = true;
  layer_.drawing = true;
  if (hold_ == Hold::BeforeLayer) hold_ = Hold::Layer;
  layer_.held.clear();
  layer_.current.draws.clear();
  layer_.current.camera = camera_;
  layer_.current.viewport = viewport_;
  layer_.current.devicePixelRatio = devicePixelRatio_;
  layer_.comparable = true;
  // The kept layer goes down only into a frame where nothing has been
  // drawn yet, the draws before it held back.
  layer_.matching = layer_.keptValid && !layer_.failed && hold_ == Hold::Layer && (clearPending_ & GL_DEPTH_BUFFER_BIT) &&
                    OpaqueDepthWriters() && layer_.current.SameView(layer_.kept) && LayerFitsFrame();
  // The draws before the layer are all known: where the kept layer shows
  // among them is drawn now, for the renderer to draw while the layer's
  // own draws are matched.
  layer_.showsDrawn = false;
  // The shows texture is worked out before the layer's draws arrive, while they are matched.
  if (layer_.matching && LayerHidByWriters()) DrawWhereLayerShows();
}

// Nothing happens without a layer begun.
void GlDevice::EndStillLayer() {
  if (!layer_.drawing) return;
  // Reuse needs every kept draw matched and no more: a layer cut short replays what it skipped.
  const bool whole = layer_.matching && layer_.current.draws.size() == layer_.kept.draws.size();
  if (layer_.matching && !whole) {
    layer_.matching = false;
    ReplayLayer();
  }
  layer_.matching = false;
  Flush();
  layer_.drawing = false;
  // Keeping needs the same conditions as matching would: nothing drawn yet, depth still to clear,
  // no failure and no blending depth writers before the layer.
  const bool fresh = hold_ == Hold::Layer && (clearPending_ & GL_DEPTH_BUFFER_BIT) && !layer_.failed && OpaqueDepthWriters();
  int vertices = 0;
  for (const LayerDraw& draw : layer_.current.draws) vertices += VertexCount(draw.primitive, draw.primitiveCount);
  // A layer below leastVerticesToKeepLayer_ vertices is never kept.
  if (vertices < leastVerticesToKeepLayer_) layer_.comparable = false;
  if (whole) {
    hold_ = Hold::None;
    PutDownLayer();
    layerReused_ = true;
  } else if (fresh && layer_.comparable && layer_.lastValid && layer_.current == layer_.last && KeepLayer()) {
    // Drawn alike twice running: kept, and put down at once.
    hold_ = Hold::None;
    layer_.kept = layer_.current;
    layer_.keptValid = true;
    PutDownLayer();
  } else {
    StopHolding();
  }
  layer_.before.clear();
  layer_.held.clear();
  // The next frame compares against this one only when it was comparable: frame 1 records layer L,
  // frame 2 draws L again and keeps it, frame 3 matches it and reuses it.
  layer_.lastValid = layer_.comparable;
  std::swap(layer_.last, layer_.current);
}

// The frame's depth format when it can be copied and put down as it is, else 0; the frame buffer's
// name is returned through the argument, 0 when not single-sampled.
GLint GlDevice::FrameDepthFormat(GLint& framebuffer) {
  // Only a frame of one frame buffer of its own (not the window's), its
  // depth in a render buffer and its colour eight bits a channel, is
  // copied and put down as it is.
  const std::optional<GLint> frame = SingleSampleFrame();
  framebuffer = frame.value_or(0);
  if (framebuffer == 0) return 0;
  if (!FrameColourIsRgba8()) return 0;
  auto attachment = [&](GLenum point, GLenum parameter) {
    GLint value = 0;
    gl_->glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point, parameter, &value);
    return value;
  };
  // Only a render buffer's format can be read and matched by NewRenderbuffer.
  if (attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_RENDERBUFFER) return 0;
  const GLint renderbuffer = attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME);
  GLint bound = 0;
  gl_->glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
  gl_->glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
  GLint format = 0;
  GLint renderbufferSamples = 0;
  gl_->glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
  gl_->glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &renderbufferSamples);
  gl_->glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
  // The renderbuffer binding is put back; a multisampled depth is refused like the rest.
  return renderbufferSamples == 0 ? format : 0;
}

// True when every colour channel of the frame has 8 bits, stored unsigned and normalized.
bool GlDevice::FrameColourIsRgba8() {
  auto attachment = [&](GLenum parameter) {
    GLint value = 0;
    gl_->glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, parameter, &value);
    return value;
  };
  for (const GLenum size : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                            GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE}) {
    if (attachment(size) != 8) return false;
  }
  return attachment(GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_UNSIGNED_NORMALIZED;
}

// Leaves no render buffer bound.
GLuint GlDevice::NewRenderbuffer(GLint format, int width, int height) {
  GLuint name = 0;
  gl_->glGenRenderbuffers(1, &name);
  ++liveObjects_;
  gl_->glBindRenderbuffer(GL_RENDERBUFFER, name);
  gl_->glRenderbufferStorage(GL_RENDERBUFFER, static_cast<GLenum>(format), width, height);
  gl_->glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return name;
}

// Leaves the new frame buffer bound for both drawing and reading; callers bind the frame again.
GLuint GlDevice::NewFramebuffer(GLuint colour, GLuint depth) {
  GLuint name = 0;
  gl_->glGenFramebuffers(1, &name);
  ++liveObjects_;
  BindFramebuffer(name);
  gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  if (depth) gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  return name;
}

void GlDevice::BindFramebuffer(GLuint framebuffer) { gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

// Draws the held layer into its own frame buffers and keeps colour, depth, covered cells and a
// second depth for the shows pass. Any OpenGL error marks the layer failed, which blocks keeping
// and matching until ForgetLayer.
bool GlDevice::KeepLayer() {
  layer_.showsDrawn = false;  // over what it covered before
  const int width = static_cast<int>(viewport_.width * devicePixelRatio_);
  const int height = static_cast<int>(viewport_.height * devicePixelRatio_);
  if (width <= 0 || height <= 0) return false;
  GLint frame = 0;
  const GLint depthFormat = FrameDepthFormat(frame);
  if (depthFormat == 0) return false;
  // New buffers whenever the frame's size or depth format changes, since every copy here is texel
  // for pixel.
  if (!layer_.framebuffer || layer_.width != width || layer_.height != height || layer_.depthFormat != depthFormat) {
    ForgetLayer();
    auto texture = [&](GLint format, GLenum layout) {
      GLuint name = 0;
      gl_->glGenTextures(1, &name);
      ++liveObjects_;
      gl_->glBindTexture(GL_TEXTURE_2D, name);
      gl_->glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_UNSIGNED_BYTE, nullptr);
      gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      return name;
    };
    layer_.colour = texture(GL_RGBA8, GL_RGBA);
    layer_.cover = texture(GL_R8, GL_RED);
    layer_.shows = texture(GL_R8, GL_RED);
    applied_.boundTexture = layer_.shows;
    layer_.depth = NewRenderbuffer(depthFormat, width, height);
    layer_.showsDepth = NewRenderbuffer(depthFormat, width, height);
    layer_.framebuffer = NewFramebuffer(layer_.colour, layer_.depth);
    layer_.coverFramebuffer = NewFramebuffer(layer_.cover, 0);
    layer_.showsFramebuffer = NewFramebuffer(layer_.shows, layer_.showsDepth);
    layer_.width = width;
    layer_.height = height;
    layer_.depthFormat = depthFormat;
  }
  layer_.frame = frame;
  // Errors left from before are drained so the check at the end sees only this function's.
  while (gl_->glGetError() != GL_NO_ERROR) {
  }
  // The layer alone over a cleared frame: its colour and depth, then,
  // every fragment setting its texel whatever the depth, where it covered.
  gl_->glDisable(GL_SCISSOR_TEST);
  gl_->glDepthMask(GL_TRUE);
  gl_->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  BindFramebuffer(layer_.framebuffer);
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  applied_.valid = false;
  for (const Batch& batch : layer_.held) IssueBatch(batch, false);
  BindFramebuffer(layer_.coverFramebuffer);
  gl_->glDisable(GL_SCISSOR_TEST);
  gl_->glClear(GL_COLOR_BUFFER_BIT);
  // The cover buffer has no depth, so every fragment of the layer writes all ones there, whatever
  // lies nearer.
  gl_->glEnable(GL_COLOR_LOGIC_OP);
  gl_->glLogicOp(GL_SET);
  applied_.valid = false;
  for (const Batch& batch : layer_.held) IssueBatch(batch, false);
  gl_->glDisable(GL_COLOR_LOGIC_OP);
  // Read once, so that its colour goes down over that part of the picture
  // alone in every frame it is put down in.
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  gl_->glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_->glReadPixels(0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, covered.data());
  gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The covered texels, read once, become the cells the layer's colour is put down over.
  KeepCoveredCells(covered, width, height);
  // The depth the frame's depth writers are tested against.
  gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.framebuffer);
  gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer_.showsFramebuffer);
  gl_->glDisable(GL_SCISSOR_TEST);
  // The second depth starts as the layer's, for DrawWhereLayerShows to test against.
  gl_->glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  BindFramebuffer(static_cast<GLuint>(frame));
  SetClearColour(clearArgb_);
  applied_.valid = false;
  // The layer is kept only when all of the above went through.
  if (gl_->glGetError() != GL_NO_ERROR) {
    layer_.failed = true;
    return false;
  }
  return true;
}

// Puts the kept layer down: its depth into the frame, the held draws before it, then its colour
// over the covered cells.
void GlDevice::PutDownLayer() {
  // Nothing is drawn into the frame yet (a kept backdrop's colour is a
  // copy), so that its depth is copied without waiting for its draws: the
  // layer's depth in place of the cleared depth. The draws before the layer then test against it. Where the
  // layer lies nearer than all of them that write depth, they leave the
  // layer's depth and are covered by its colour below; elsewhere they
  // meet at their nearest the very depth a cleared frame gives them, and
  // what fails against the layer but not against a cleared frame is
  // covered by that nearest opaque draw.
  const GLuint frame = static_cast<GLuint>(layer_.frame);
  const int width = layer_.width;
  const int height = layer_.height;
  gl_->glDisable(GL_SCISSOR_TEST);
  gl_->glDepthMask(GL_TRUE);
  gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.framebuffer);
  gl_->glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  BindFramebuffer(frame);
  // Without depth writers before it, the layer shows wherever it covered.
  const bool writers = LayerHidByWriters();
  if (writers && !layer_.showsDrawn) DrawWhereLayerShows();
  if (writers && layer_.showsDrawn) {
    // Sampled once before the frame's first draw: a renderer that waits
    // for a picture drawn in the frame to be done before a draw samples
    // it then waits for nothing else, where the put-down below would wait
    // for every draw before it too. Nothing is drawn: no pixel passes the
    // scissor test.
    gl_->glEnable(GL_SCISSOR_TEST);
    gl_->glScissor(0, 0, 0, 0);
    BindLayerProgram(true);
    gl_->glDrawArrays(GL_TRIANGLES, 0, 3);
    // The layer program and textures were bound past the cache.
    applied_ = {};
  }
  // The frame: cleared but for its depth, the draws before the layer, and
  // the layer's colour where it shows.
  clearPending_ &= ~static_cast<GLbitfield>(GL_DEPTH_BUFFER_BIT);
  // KeepLayer may have set a clear colour of its own.
  SetClearColour(clearArgb_);
  if (clearPending_) ClearFrame(clearPending_);
  for (const Batch& before : layer_.before) IssueBatch(before, true);
  layer_.before.clear();
  // Program, texture, vertex array and the states all differ from here on.
  applied_ = {};
  // A layer that covered no pixel has no colour to put down.
  if (layer_.cellVertices == 0) return;
  gl_->glDisable(GL_DEPTH_TEST);
  gl_->glDisable(GL_BLEND);
  gl_->glDisable(GL_CULL_FACE);
  gl_->glDisable(GL_SCISSOR_TEST);
  // With writers, only where the layer shows; without, wherever it covered.
  BindLayerProgram(writers);
  gl_->glDrawArrays(GL_TRIANGLES, 0, layer_.cellVertices);
  ++drawCalls_;
}

// True when the layer covered something and a draw before it tests and writes depth.
bool GlDevice::LayerHidByWriters() const {
  return layer_.cellVertices > 0 && std::any_of(layer_.before.begin(), layer_.before.end(), [](const Batch& b) {
           return b.state.depthTest && b.state.depthWrite;
         });
}

// Fills the shows texture: covered texels copied in, then each depth writer before the layer,
// tested strictly nearer against the layer's depth, clears the texels it wins.
void GlDevice::DrawWhereLayerShows() {
  // Where the layer shows: where it covered, but where a depth writer
  // before it lies nearer (where one lies as near, the layer, drawn after
  // it, shows). Its squares alone are read.
  const int left = layer_.cellsLeft;
  const int bottom = layer_.cellsBottom;
  const int right = layer_.cellsRight;
  const int top = layer_.cellsTop;
  gl_->glDisable(GL_SCISSOR_TEST);
  gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.coverFramebuffer);
  gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer_.showsFramebuffer);
  gl_->glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  BindFramebuffer(layer_.showsFramebuffer);
  // Strictly less, so a writer at the layer's own depth leaves the layer showing, as drawing it
  // after would.
  gl_->glDepthFunc(GL_LESS);
  gl_->glEnable(GL_COLOR_LOGIC_OP);
  gl_->glLogicOp(GL_CLEAR);
  applied_.valid = false;
  for (const Batch& before : layer_.before) {
    if (!before.state.depthTest || !before.state.depthWrite) continue;
    Batch writer = before;
    // The layer's depth must stay as it is for every writer that follows.
    writer.state.depthWrite = false;
    IssueBatch(writer, false);
  }
  gl_->glDisable(GL_COLOR_LOGIC_OP);
  gl_->glDepthFunc(GL_LEQUAL);
  applied_.valid = false;
  BindFramebuffer(static_cast<GLuint>(layer_.frame));
  layer_.showsDrawn = true;
}

// Binds past the cache: unit 1 gets shows or cover, unit 0 the layer's colour, so callers reset
// the applied state after.
void GlDevice::BindLayerProgram(bool shows) {
  layerProgram_->bind();
  gl_->glActiveTexture(GL_TEXTURE1);
  gl_->glBindTexture(GL_TEXTURE_2D, shows ? layer_.shows : layer_.cover);
  gl_->glActiveTexture(GL_TEXTURE0);
  gl_->glBindTexture(GL_TEXTURE_2D, layer_.colour);
  gl_->glBindVertexArray(layerVertexArray_);
}

// Turns the covered texels into 16-pixel cells: in each band of 16 rows, columns with any covered
// texel join with their neighbours into one rectangle. The cells' pixel bounds are kept for
// DrawWhereLayerShows.
void GlDevice::KeepCoveredCells(std::span<const std::uint8_t> covered, int width, int height) {
  // Square cells of the renderer's blocks of pixels, those in a row that
  // follow on from each other as one rectangle.
  constexpr int kCell = 16;
  const int columns = (width + kCell - 1) / kCell;
  std::vector<bool> touched(static_cast<std::size_t>(columns));
  std::vector<float> vertices;
  layer_.cellsLeft = width;
  layer_.cellsBottom = height;
  layer_.cellsRight = 0;
  layer_.cellsTop = 0;
  // Pixels to device coordinates, rows from the bottom as glReadPixels returns them: across 100,
  // pixel 32 gives -0.36.
  auto x = [&](int pixel) { return 2.0f * static_cast<float>(pixel) / static_cast<float>(width) - 1.0f; };
  auto y = [&](int pixel) { return 2.0f * static_cast<float>(pixel) / static_cast<float>(height) - 1.0f; };
  // The top band is cut at the frame's height, as the last column is at its width.
  for (int bottom = 0; bottom < height; bottom += kCell) {
    const int top = std::min(bottom + kCell, height);
    std::fill(touched.begin(), touched.end(), false);
    for (int row = bottom; row < top; ++row) {
      const std::uint8_t* texels = covered.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
      for (int column = 0; column < width; ++column) {
        if (texels[column] != 0) touched[static_cast<std::size_t>(column / kCell)] = true;
      }
    }
    for (int cell = 0; cell < columns;) {
      if (!touched[static_cast<std::size_t>(cell)]) {
        ++cell;
        continue;
      }
      // Across 100 pixels there are 7 columns; touched columns 2 to 4 give pixels 32 to 80, and
      // column 6 ends at 100, not 112.
      int end = cell;
      while (end < columns && touched[static_cast<std::size_t>(end)]) ++end;
      layer_.cellsLeft = std::min(layer_.cellsLeft, cell * kCell);
      layer_.cellsBottom = std::min(layer_.cellsBottom, bottom);
      layer_.cellsRight = std::max(layer_.cellsRight, std::min(end * kCell, width));
      layer_.cellsTop = std::max(layer_.cellsTop, top);
      const float left = x(cell * kCell);
      const float right = x(std::min(end * kCell, width));
      const float low = y(bottom);
      const float high = y(top);
      vertices.insert(vertices.end(), {left, low, left, high, right, low, left, high, right, high, right, low});
      cell = end;
    }
  }
  // Six two-float vertices per rectangle, drawn as two triangles each.
  layer_.cellVertices = static_cast<GLsizei>(vertices.size() / 2);
  if (!layer_.cells) {
    gl_->glGenBuffers(1, &layer_.cells);
    ++liveObjects_;
  }
  BindVertexArray(layerVertexArray_);
  BindArrayBuffer(layer_.cells);
  gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                    GL_STATIC_DRAW);
  gl_->glEnableVertexAttribArray(0);
  gl_->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

// The kept layer fits when it was made for the frame's depth format; the frame's name is kept for
// the put-down.
bool GlDevice::LayerFitsFrame() {
  if (!layer_.framebuffer) return false;
  GLint frame = 0;
  if (FrameDepthFormat(frame) != layer_.depthFormat) return false;
  layer_.frame = frame;
  return true;
}

// Queues every layer name for deletion and clears the keys and failure, so a layer is kept again
// only after two alike.
void GlDevice::ForgetLayer() {
  for (GLuint* name : {&layer_.framebuffer, &layer_.coverFramebuffer, &layer_.showsFramebuffer}) {
    if (*name) deadFramebuffers_.push_back(*name);
    *name = 0;
  }
  for (GLuint* name : {&layer_.colour, &layer_.cover, &layer_.shows}) {
    if (*name) deadTextures_.push_back(*name);
    *name = 0;
  }
  for (GLuint* name : {&layer_.depth, &layer_.showsDepth}) {
    if (*name) deadRenderbuffers_.push_back(*name);
    *name = 0;
  }
  if (layer_.cells) deadBuffers_.push_back(layer_.cells);
  layer_.cells = 0;
  layer_.cellVertices = 0;
  layer_.width = 0;
  layer_.height = 0;
  layer_.frame = 0;
  layer_.depthFormat = 0;
  // A failed layer may be tried again once its buffers are made anew.
  layer_.failed = false;
  layer_.kept = {};
  layer_.keptValid = false;
  layer_.last = {};
  layer_.lastValid = false;
}

// Draws everything still held, then leaves the vertex array and program unbound, blending, culling
// and scissor off and the depth mask on.
void GlDevice::EndFrame() {
  if (!inFrame_) return;
  StopHolding();
  layer_.drawing = false;
  Flush();
  // A frame with no draws is still cleared.
  if (clearPending_) ClearFrame(clearPending_);
  // The next frame's hand-over point is half this count.
  lastFrameVertices_ = frameVertices_;
  gl_->glBindVertexArray(0);
  gl_->glUseProgram(0);
  gl_->glDisable(GL_BLEND);
  gl_->glDisable(GL_CULL_FACE);
  gl_->glDisable(GL_SCISSOR_TEST);
  gl_->glDepthMask(GL_TRUE);
  applied_ = {};
  inFrame_ = false;
  ++framesDrawn_;
}

}  // namespace Scene3D
