#pragma once

#include <span>
#include <utility>
#include <vector>

#include "view3d/RenderDevice.h"

namespace Scene3D {

// A vertex buffer of the device together with the vertices written into
// it: moving a record rewrites its buffer from this copy, and tests read
// the geometry from it.
template <class T>
struct VertexBuffer {
  BufferId id = 0;
  std::vector<T> vertices;

  int Count() const { return static_cast<int>(vertices.size()); }
  bool Exists() const { return id != 0; }

  // Creates a buffer of the vertices' size and writes them; false (and no
  // buffer) when either fails or there is no vertex.
  bool Create(RenderDevice& device, std::vector<T> v, BufferUse use = BufferUse::Static) {
    Release(device);
    vertices = std::move(v);
    if (vertices.empty()) return false;
    id = device.CreateBuffer(FormatOf<T>(), Count(), use);
    if (id == 0) return false;
    if (Upload(device)) return true;
    Release(device);
    return false;
  }

  // Creates a buffer for `count` vertices without writing it.
  bool Reserve(RenderDevice& device, int count, BufferUse use = BufferUse::Static) {
    Release(device);
    vertices.assign(static_cast<std::size_t>(count), T{});
    id = count > 0 ? device.CreateBuffer(FormatOf<T>(), count, use) : 0;
    return id != 0;
  }

  // Rewrites the whole buffer from the copy.
  bool Upload(RenderDevice& device) const {
    return id != 0 && WriteVertices<T>(device, id, 0, std::span<const T>(vertices));
  }

  void Release(RenderDevice& device) {
    if (id != 0) device.ReleaseBuffer(id);
    id = 0;
  }
};

}  // namespace Scene3D
