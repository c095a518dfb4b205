#pragma once

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "view3d/RenderDevice.h"

namespace Scene3D {

// A device that draws nothing and remembers everything: the buffers and
// textures alive, and every call of the last frame with its state. It can
// be told to fail, so that tests reach the scene's failure paths.
class NullDevice final : public RenderDevice {
 public:
  struct DrawCall {
    RenderState state;
    Primitive primitive;
    BufferId buffer;
    int firstVertex;
    int primitiveCount;
    std::vector<std::byte> vertices;  // the buffer's contents at the time of the call
  };
  struct Buffer {
    VertexFormat format;
    BufferUse use;
    std::vector<std::byte> bytes;
  };

  explicit NullDevice(ViewportSize viewport = {800, 600}) : viewport_(viewport) {}

  // --- What a test sets --------------------------------------------------------
  bool failOpen = false;
  bool failFont = false;
  // The buffer creation or write with this number (counted from 0) fails.
  std::optional<int> failBufferAt;
  // Texture files whose names are in here do not load; every other name
  // loads when the file exists, or always when `requireFiles` is false.
  std::vector<std::string> missingTextures;
  bool requireFiles = false;

  // --- RenderDevice ---------------------------------------------------------------
  bool Open() override;
  void Close() override { open_ = false; }
  BufferId CreateBuffer(VertexFormat format, int vertexCount, BufferUse use) override;
  bool WriteBuffer(BufferId buffer, int firstVertex, std::span<const std::byte> vertices) override;
  void ReleaseBuffer(BufferId buffer) override { buffers_.erase(buffer); }
  TextureId LoadTexture(const std::filesystem::path& file) override;
  void ReleaseTexture(TextureId texture) override { textures_.erase(texture); }
  bool CreateLabelFont() override;
  void ReleaseLabelFont() override { font_ = false; }
  ViewportSize Viewport() const override { return viewport_; }
  void BeginFrame(std::uint32_t clearArgb, const CameraSetup& camera) override;
  void Draw(const RenderState& state, Primitive primitive, BufferId buffer, int firstVertex, int primitiveCount) override;
  void DrawLabels(std::span<const Label> labels) override;
  void BeginStillLayer() override { stillLayerBegin_ = draws_.size(); }
  void EndStillLayer() override { stillLayerEnd_ = draws_.size(); }
  void EndFrame() override { ++framesEnded_; }

  // --- What a test reads -------------------------------------------------------------
  bool IsOpen() const { return open_; }
  std::size_t LiveBuffers() const { return buffers_.size(); }
  std::size_t LiveTextures() const { return textures_.size(); }
  bool HasFont() const { return font_; }
  const Buffer* FindBuffer(BufferId id) const;
  // The file a texture was loaded from.
  std::filesystem::path TextureFile(TextureId id) const;
  const std::vector<std::filesystem::path>& TextureRequests() const { return textureRequests_; }
  const std::vector<DrawCall>& Draws() const { return draws_; }
  const std::vector<Label>& Labels() const { return labels_; }
  // How many times the last frame drew labels.
  int LabelBatches() const { return labelBatches_; }
  int FramesEnded() const { return framesEnded_; }
  // Where the last frame's still layer began and ended: the number of its
  // draws before then.
  std::optional<std::size_t> StillLayerBegin() const { return stillLayerBegin_; }
  std::optional<std::size_t> StillLayerEnd() const { return stillLayerEnd_; }
  std::uint32_t ClearColour() const { return clear_; }
  const CameraSetup& Camera() const { return camera_; }
  template <class T>
  static std::vector<T> VerticesOf(const DrawCall& call) {
    std::vector<T> out(call.vertices.size() / sizeof(T));
    std::memcpy(out.data(), call.vertices.data(), out.size() * sizeof(T));
    return out;
  }

 private:
  bool NextBufferOperationFails() { return failBufferAt && bufferOperations_++ == *failBufferAt; }

  ViewportSize viewport_;
  bool open_ = false;
  bool font_ = false;
  std::map<BufferId, Buffer> buffers_;
  std::map<TextureId, std::filesystem::path> textures_;
  std::vector<std::filesystem::path> textureRequests_;
  std::uint32_t nextId_ = 1;
  int bufferOperations_ = 0;
  std::vector<DrawCall> draws_;
  std::vector<Label> labels_;
  int labelBatches_ = 0;
  int framesEnded_ = 0;
  std::optional<std::size_t> stillLayerBegin_;
  std::optional<std::size_t> stillLayerEnd_;
  std::uint32_t clear_ = 0;
  CameraSetup camera_;
};

}  // namespace Scene3D
