/*
 * Sorts copies that do not move into ground tiles and turns those tiles into ranges of a GPU
 * buffer. Add and Remove only edit the tiles and mark the mesh as changed; Upload then packs the
 * marked meshes and sends them. RunsInside reads the ranges written by the last Upload, so a tile
 * added since then has a count of 0 and is passed over.
 */
#include "app/render/still_instances.h"

#include <algorithm>
#include <cmath>

#include "app/render/frustum.h"

namespace furrow {

StillInstances::Placed StillInstances::Add(const void* owner, std::size_t mesh,
                                           const MeshInstance& instance, const MeshBounds& bounds,
                                           bool casts) {
  if (meshes_.size() <= mesh) meshes_.resize(mesh + 1);
  Entry entry{owner, instance, {0, 0, 0}, 0, casts};
  const float* m = instance.model;
  // The matrix is stored by columns, with the translation in m[12] to m[14].
  for (int row = 0; row < 3; ++row)
    entry.centre[row] = m[12 + row] + m[row] * bounds.centre[0] + m[4 + row] * bounds.centre[1] +
                        m[8 + row] * bounds.centre[2];
  // Adding up the scaled half sides never falls short of the farthest corner: an unscaled unit
  // cube gets 1.5, where its corner lies 0.87 away.
  for (int column = 0; column < 3; ++column) {
    const float* a = m + column * 4;
    entry.radius += std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * bounds.half[column];
  }
  // Rounding down keeps tiles even across zero: -5 m falls in tile -1, where a bare cast would
  // give 0.
  const std::pair<int, int> tile{static_cast<int>(std::floor(entry.centre[0] / kTileSize)),
                                 static_cast<int>(std::floor(entry.centre[2] / kTileSize))};
  Mesh& into = meshes_[mesh];
  into.tiles[tile].entries.push_back(entry);
  into.changed = true;
  return {mesh, tile};
}

void StillInstances::Remove(const void* owner, const std::vector<Placed>& placed) {
  for (const Placed& p : placed) {
    if (p.mesh >= meshes_.size()) continue;
    Mesh& mesh = meshes_[p.mesh];
    auto tile = mesh.tiles.find(p.tile);
    if (tile == mesh.tiles.end()) continue;
    const auto erased =
        std::erase_if(tile->second.entries, [owner](const Entry& e) { return e.owner == owner; });
    // An owner with several copies in one tile loses them all at the first of its places; the
    // later ones find nothing and must not mark the mesh again.
    if (erased == 0) continue;
    if (tile->second.entries.empty()) mesh.tiles.erase(tile);
    mesh.changed = true;
  }
}

// Each tile's casters first, so the sun's pass takes just them; higher first within either,
// so the layers laid over the ground are drawn before it.
void StillInstances::Pack(Mesh& mesh) {
  mesh.packed.clear();
  for (auto& [key, tile] : mesh.tiles) {
    std::stable_sort(tile.entries.begin(), tile.entries.end(), [](const Entry& a, const Entry& b) {
      return a.casts != b.casts ? a.casts : a.instance.model[13] > b.instance.model[13];
    });
    tile.first = static_cast<unsigned>(mesh.packed.size());
    tile.count = static_cast<unsigned>(tile.entries.size());
    tile.casters = 0;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const Entry& e : tile.entries) {
      mesh.packed.push_back(e.instance);
      if (e.casts) ++tile.casters;
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], e.centre[k] - e.radius);
        hi[k] = std::max(hi[k], e.centre[k] + e.radius);
      }
    }
    // The ball reaches the corners of the box around all the copies' balls: a box of 4 x 0 x 3
    // gives a radius of 2.5.
    float squared = 0;
    for (int k = 0; k < 3; ++k) {
      tile.centre[k] = (lo[k] + hi[k]) / 2;
      squared += (hi[k] - lo[k]) * (hi[k] - lo[k]) / 4;
    }
    tile.radius = std::sqrt(squared);
  }
}

void StillInstances::Upload(std::vector<std::unique_ptr<InstancedMesh>>& meshes) {
  for (std::size_t m = 0; m < meshes_.size() && m < meshes.size(); ++m) {
    Mesh& mesh = meshes_[m];
    if (!mesh.changed) continue;
    Pack(mesh);
    meshes[m]->UploadStill(mesh.packed);
    mesh.changed = false;
    // Goes up once for each mesh sent, so one call may add several.
    ++changes_;
  }
}

void StillInstances::RunsInside(std::size_t mesh, const Frustum& frustum, bool casters,
                                std::vector<Run>& runs) const {
  runs.clear();
  if (mesh >= meshes_.size()) return;
  for (const auto& [key, tile] : meshes_[mesh].tiles) {
    const unsigned count = casters ? tile.casters : tile.count;
    if (count == 0 || !frustum.MayHold(tile.centre, tile.radius)) continue;
    // Tiles are packed in map order, so neighbours can meet. With 5 copies of which 3 cast, a tile
    // at 0 joins the next at 5 in a full pass, but its casters end at 3 and the next tile starts a
    // new run.
    if (!runs.empty() && runs.back().first + runs.back().count == tile.first)
      runs.back().count += count;
    else
      runs.push_back({tile.first, count});
  }
}

}  // namespace furrow
