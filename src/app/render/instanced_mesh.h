#pragma once

#include <vector>

namespace furrow {

// One placed copy of a mesh: its model matrix, normal matrix and colour, as the scene shader's
// per-instance attributes read them.
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];
};

// A unit shape or a model's part uploaded once, drawn as many copies as asked in one call:
// the copies that stand still from a buffer kept between frames, the others from one filled
// each frame.
class InstancedMesh {
 public:
  // Ten floats a vertex: position, normal, tint rgb and how much of the copy's colour paints
  // it instead (1 for the unit shapes).
  explicit InstancedMesh(const std::vector<float>& vertices);
  ~InstancedMesh();
  InstancedMesh(const InstancedMesh&) = delete;
  InstancedMesh& operator=(const InstancedMesh&) = delete;

  // The copies the next draws of this frame place.
  void Upload(const std::vector<MeshInstance>& instances);
  // The copies in one draw call when `together`, else one call each (the same pixels, for
  // checking). Returns the draw calls issued.
  int Draw(bool together);
  // The copies that stand still, kept until the next UploadStill.
  void UploadStill(const std::vector<MeshInstance>& instances);
  // Copies [first, first + count) of the still ones, as Draw.
  int DrawStill(unsigned first, unsigned count, bool together);

 private:
  int DrawFrom(unsigned buffer, unsigned first, unsigned count, bool together);
  void PointInstancesAt(unsigned first);
  unsigned vao_ = 0, vertexBuffer_ = 0, instanceBuffer_ = 0, stillBuffer_ = 0;
  int vertices_ = 0;
  unsigned instances_ = 0, stillInstances_ = 0;
};

}  // namespace furrow
