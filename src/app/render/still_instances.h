#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/render/instanced_mesh.h"

namespace furrow {

class Frustum;

// A ball's worth of a mesh: its box in its own space.
struct MeshBounds {
  float centre[3] = {0, 0, 0};
  float half[3] = {0.5f, 0.5f, 0.5f};
};

// The copies that stand still, by mesh, in tiles of the ground: kept on the GPU and uploaded
// again only when a mesh's copies change, so a frame neither rebuilds nor uploads them, and
// a pass culls whole tiles instead of each copy.
class StillInstances {
 public:
  static constexpr float kTileSize = 32;  // metres

  // Where an owner's copy went, to take it out again.
  struct Placed {
    std::size_t mesh;
    std::pair<int, int> tile;
  };
  // A run of copies in a mesh's buffer, drawn in one call.
  struct Run {
    unsigned first = 0, count = 0;
  };

  // `owner` names the copy's thing, for Remove; `casts` whether the sun's pass draws it.
  Placed Add(const void* owner, std::size_t mesh, const MeshInstance& instance,
             const MeshBounds& bounds, bool casts);
  // Takes out every copy `owner` added at `placed`.
  void Remove(const void* owner, const std::vector<Placed>& placed);
  // Uploads the copies of each mesh that changed since the last call into `meshes`.
  void Upload(std::vector<std::unique_ptr<InstancedMesh>>& meshes);
  // The runs of `mesh`'s copies (only those casting shadows with `casters`) in tiles that may
  // lie inside `frustum`, in the buffer's order, neighbours joined.
  void RunsInside(std::size_t mesh, const Frustum& frustum, bool casters,
                  std::vector<Run>& runs) const;
  // Counts the Uploads that changed a mesh's copies.
  std::uint64_t changes() const { return changes_; }

 private:
  struct Entry {
    const void* owner;
    MeshInstance instance;
    float centre[3], radius;
    bool casts;
  };
  struct Tile {
    std::vector<Entry> entries;
    // Filled by Upload: where the tile's copies lie in the buffer (the casters first), and a
    // ball holding them.
    unsigned first = 0, casters = 0, count = 0;
    float centre[3] = {0, 0, 0}, radius = 0;
  };
  struct Mesh {
    std::map<std::pair<int, int>, Tile> tiles;
    bool changed = false;
    std::vector<MeshInstance> packed;  // kept to reuse the memory
  };
  static void Pack(Mesh& mesh);
  std::vector<Mesh> meshes_;
  std::uint64_t changes_ = 0;
};

}  // namespace furrow
