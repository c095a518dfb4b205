/*
 * Stands in for a renderer by keeping buffers and textures in maps and recording each frame's
 * draws, labels and still-layer marks, which BeginFrame clears. A test makes calls fail through
 * flags set beforehand: failOpen, failFont, failBufferAt, missingTextures and requireFiles.
 */
#include "view3d/NullDevice.h"

#include <algorithm>

namespace Scene3D {

bool NullDevice::Open() {
  if (failOpen) return false;
  open_ = true;
  return true;
}

BufferId NullDevice::CreateBuffer(VertexFormat format, int vertexCount, BufferUse use) {
  // The failure counter is reached only after the open and size checks pass, so calls refused
  // earlier do not advance it.
  if (!open_ || vertexCount <= 0 || NextBufferOperationFails()) return 0;
  const BufferId id = nextId_++;
  buffers_[id] = {format, use, std::vector<std::byte>(static_cast<std::size_t>(vertexCount * VertexSize(format)))};
  return id;
}

bool NullDevice::WriteBuffer(BufferId buffer, int firstVertex, std::span<const std::byte> vertices) {
  auto it = buffers_.find(buffer);
  // An unknown buffer returns before the counter moves; a known one is counted even when the range
  // check below then fails.
  if (it == buffers_.end() || NextBufferOperationFails()) return false;
  const std::size_t offset = static_cast<std::size_t>(firstVertex * VertexSize(it->second.format));
  // With 12-byte vertices, firstVertex 2 and 36 bytes give offset 24 and an end of 60, which must
  // not pass the buffer's size.
  if (firstVertex < 0 || offset + vertices.size() > it->second.bytes.size()) return false;
  std::copy(vertices.begin(), vertices.end(), it->second.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return true;
}

TextureId NullDevice::LoadTexture(const std::filesystem::path& file) {
  // Recorded before any check, so even refused loads appear in TextureRequests.
  textureRequests_.push_back(file);
  if (!open_) return 0;
  const std::string name = file.filename().string();
  if (std::find(missingTextures.begin(), missingTextures.end(), name) != missingTextures.end()) return 0;
  if (requireFiles && !std::filesystem::is_regular_file(file)) return 0;
  // Textures and buffers take their ids from one counter.
  const TextureId id = nextId_++;
  textures_[id] = file;
  return id;
}

bool NullDevice::CreateLabelFont() {
  font_ = open_ && !failFont;
  return font_;
}

void NullDevice::BeginFrame(std::uint32_t clearArgb, const CameraSetup& camera) {
  draws_.clear();
  stillLayerBegin_.reset();
  stillLayerEnd_.reset();
  labels_.clear();
  labelBatches_ = 0;
  clear_ = clearArgb;
  camera_ = camera;
}

void NullDevice::Draw(const RenderState& state, Primitive primitive, BufferId buffer, int firstVertex, int primitiveCount) {
  DrawCall call{state, primitive, buffer, firstVertex, primitiveCount, {}};
  if (const Buffer* b = FindBuffer(buffer)) call.vertices = b->bytes;
  draws_.push_back(std::move(call));
}

void NullDevice::DrawLabels(std::span<const Label> labels) {
  labels_.insert(labels_.end(), labels.begin(), labels.end());
  ++labelBatches_;
}

const NullDevice::Buffer* NullDevice::FindBuffer(BufferId id) const {
  auto it = buffers_.find(id);
  return it == buffers_.end() ? nullptr : &it->second;
}

std::filesystem::path NullDevice::TextureFile(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? std::filesystem::path() : it->second;
}

}  // namespace Scene3D
