#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace furrow {

// The unit shapes the scenes are drawn with: a cube of side 1, a cylinder of diameter 1 and
// height 1 along x, y or z, a sphere of diameter 1 and a 1 x 1 plane in xz, all centred on
// the origin. Triangles with one normal each: flat shading.
enum class MeshKind { Box, Sphere, Plane, CylinderX, CylinderY, CylinderZ };
constexpr int kMeshKinds = 6;

// The mesh a visual draws with. A cylinder stands along y, unless its scale is round across
// another axis: a wheel scaled 0.5 x 1.6 x 1.6 turns about x.
MeshKind MeshFor(ShapeKind shape, Vector3 scale);

// Six floats a vertex: position, then normal.
std::vector<float> BuildMesh(MeshKind kind);
// Ten floats a vertex, as InstancedMesh takes them: painted wholly in each copy's colour.
std::vector<float> BuildPaintedMesh(MeshKind kind);

}  // namespace furrow
