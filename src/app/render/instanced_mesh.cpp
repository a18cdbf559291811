/*
 * Keeps a mesh's vertices in one buffer and its placed copies in two others, one refilled by
 * Upload and one by UploadStill. A single vertex array serves both kinds of copy, so each draw
 * points the per-copy attributes at the buffer and first copy it wants. An upload sets the count
 * that later draws go by, so it has to come before them.
 */
#include "app/render/instanced_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "app/render/gl_headers.h"

namespace furrow {

namespace {

// Attribute locations: 0 position, 1 normal, 10 the vertex's tint; per copy 2-5 model, 6-8
// normal matrix, 9 colour.
constexpr int kVertexFloats = 10;
constexpr GLsizei kVertexStride = kVertexFloats * sizeof(float);
// Whole structs are uploaded as they lie in memory: 23 floats, 92 bytes a copy.
constexpr GLsizei kInstanceStride = sizeof(MeshInstance);

// GL takes a byte offset into the bound buffer in the guise of a pointer.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

InstancedMesh::InstancedMesh(const std::vector<float>& vertices)
    : vertices_(static_cast<int>(vertices.size() / kVertexFloats)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &stillBuffer_);
  glBindVertexArray(vao_);
  // An attribute pointer remembers the array buffer bound when it is set, so this one must be
  // bound for locations 0, 1 and 10, and the instance buffer for 2 to 9.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, Offset(3 * sizeof(float)));
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kVertexStride, Offset(6 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (unsigned location = 2; location <= 9; ++location) {
    glEnableVertexAttribArray(location);
    // Steps once per copy instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  }
  PointInstancesAt(0);
  glBindVertexArray(0);
}

InstancedMesh::~InstancedMesh() {
  glDeleteBuffers(1, &stillBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

// The instance attributes read from copy `first` of the bound array buffer on: GL ES 3.0 has
// no base instance.
void InstancedMesh::PointInstancesAt(unsigned first) {
  // Needs the vertex array and the wanted buffer bound. For `first` = 2 the base is 184, so the
  // normals start at 248 and the colours at 284.
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(
        2 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
        Offset(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
  for (unsigned column = 0; column < 3; ++column)
    glVertexAttribPointer(
        6 + column, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
        Offset(base + offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        Offset(base + offsetof(MeshInstance, color)));
}

void InstancedMesh::Upload(const std::vector<MeshInstance>& instances) {
  // Set even when there are none, so that Draw issues nothing and the old contents are not drawn.
  instances_ = static_cast<unsigned>(instances.size());
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
}

void InstancedMesh::UploadStill(const std::vector<MeshInstance>& instances) {
  stillInstances_ = static_cast<unsigned>(instances.size());
  glBindBuffer(GL_ARRAY_BUFFER, stillBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.empty() ? nullptr : instances.data(), GL_STATIC_DRAW);
}

int InstancedMesh::Draw(bool together) {
  return DrawFrom(instanceBuffer_, 0, instances_, together);
}

int InstancedMesh::DrawStill(unsigned first, unsigned count, bool together) {
  // Also keeps the subtraction below from wrapping. With 10 copies kept, `first` 8 and `count` 5
  // draw the last 2.
  if (first >= stillInstances_) return 0;
  return DrawFrom(stillBuffer_, first, std::min(count, stillInstances_ - first), together);
}

int InstancedMesh::DrawFrom(unsigned buffer, unsigned first, unsigned count, bool together) {
  if (count == 0) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  int calls = 0;
  if (together) {
    // Set on every draw, since the one before may have left the attributes on the other buffer or
    // at a later copy.
    PointInstancesAt(first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertices_, static_cast<GLsizei>(count));
    calls = 1;
  } else {
    for (unsigned i = 0; i < count; ++i, ++calls) {
      PointInstancesAt(first + i);
      glDrawArraysInstanced(GL_TRIANGLES, 0, vertices_, 1);
    }
  }
  glBindVertexArray(0);
  return calls;
}

}  // namespace furrow
