/*
 * Builds the vertex lists of the unit shapes and picks which one a visual's shape and scale call
 * for. BuildMesh hands each kind to a builder that sends its faces through Triangle, the one place
 * where positions and normals are written. BuildPaintedMesh widens that result with four colour
 * floats a vertex. Nothing is cached: each call builds its list anew.
 */
#include "app/render/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace furrow {

namespace {

// A triangle whose normal, unless given, faces away from the shape's centre.
void Triangle(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c,
              std::optional<Vector3> normal = std::nullopt) {
  // The cross product's sign depends on the corner order, so the next line flips it when it points
  // towards the origin. That works because the shapes are convex and centred there. The corner
  // order itself stays as given.
  Vector3 n = normal ? *normal : Vector3::Cross(b - a, c - a).Normalized();
  if (!normal && Vector3::Dot(n, (a + b + c) / 3) < 0) n = -n;
  for (Vector3 p : {a, b, c}) out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

void Quad(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  Triangle(out, a, b, c);
  Triangle(out, a, c, d);
}

std::vector<float> BoxMesh() {
  std::vector<float> v;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-h, h}) {
      // `s` and `t` run along the two axes after `axis`, wrapping round: for axis 2 they are x and
      // y.
      auto at = [&](float s, float t) {
        Vector3 p;
        float* coords[3] = {&p.x, &p.y, &p.z};
        *coords[axis] = side;
        *coords[(axis + 1) % 3] = s;
        *coords[(axis + 2) % 3] = t;
        return p;
      };
      Quad(v, at(-h, -h), at(h, -h), at(h, h), at(-h, h));
    }
  return v;
}

// Along `axis` (0 x, 1 y, 2 z).
std::vector<float> CylinderMesh(int axis) {
  std::vector<float> v;
  const int segments = 20;
  const float r = 0.5f, h = 0.5f;
  auto at = [axis](float a, float along, float b) {
    float c[3];
    c[axis] = along;
    c[(axis + 1) % 3] = a;
    c[(axis + 2) % 3] = b;
    return Vector3{c[0], c[1], c[2]};
  };
  const Vector3 end = at(0, 1, 0);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    float c0 = r * std::cos(a0), s0 = r * std::sin(a0), c1 = r * std::cos(a1),
          s1 = r * std::sin(a1);
    Quad(v, at(c0, -h, s0), at(c1, -h, s1), at(c1, h, s1), at(c0, h, s0));
    Triangle(v, at(0, h, 0), at(c0, h, s0), at(c1, h, s1), end);
    Triangle(v, at(0, -h, 0), at(c1, -h, s1), at(c0, -h, s0), -end);
  }
  return v;
}

std::vector<float> SphereMesh() {
  std::vector<float> v;
  const int slices = 16, stacks = 10;
  auto at = [](int slice, int stack) {
    float theta = kPi * stack / stacks, phi = 2 * kPi * slice / slices;
    return Vector3{0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                   0.5f * std::sin(theta) * std::sin(phi)};
  };
  for (int stack = 0; stack < stacks; ++stack)
    for (int slice = 0; slice < slices; ++slice) {
      Vector3 a = at(slice, stack), b = at(slice + 1, stack), c = at(slice + 1, stack + 1),
              d = at(slice, stack + 1);
      // At the poles two corners of the quad fall together, a and b at the top, c and d at the
      // bottom, leaving a triangle without area to take a normal from. Skipping those gives 16 *
      // (2 * 10 - 2) = 288 triangles.
      if (stack > 0) Triangle(v, a, b, c);
      if (stack < stacks - 1) Triangle(v, a, c, d);
    }
  return v;
}

std::vector<float> PlaneMesh() {
  std::vector<float> v;
  const float h = 0.5f;
  // The normal is given because the plane passes through the origin: the test in Triangle would
  // come out 0, and the first triangle's cross product points down.
  Vector3 up = Vector3::Up();
  Triangle(v, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, up);
  Triangle(v, {-h, 0, -h}, {h, 0, h}, {-h, 0, h}, up);
  return v;
}

}  // namespace

MeshKind MeshFor(ShapeKind shape, Vector3 s) {
  switch (shape) {
    case ShapeKind::Box:
      return MeshKind::Box;
    case ShapeKind::Sphere:
      return MeshKind::Sphere;
    case ShapeKind::Plane:
      return MeshKind::Plane;
    case ShapeKind::Cylinder:
      break;
  }
  // The tolerance grows with the sizes: 1.6 and 1.6001 count as the same, since 0.00016 is
  // allowed.
  auto same = [](float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b));
  };
  if (same(s.y, s.z) && !same(s.x, s.y)) return MeshKind::CylinderX;
  if (same(s.x, s.y) && !same(s.y, s.z)) return MeshKind::CylinderZ;
  // Also the answer when all three sides are equal, and when all three differ.
  return MeshKind::CylinderY;
}

std::vector<float> BuildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return BoxMesh();
    case MeshKind::Sphere:
      return SphereMesh();
    case MeshKind::Plane:
      return PlaneMesh();
    case MeshKind::CylinderX:
      return CylinderMesh(0);
    case MeshKind::CylinderY:
      return CylinderMesh(1);
    case MeshKind::CylinderZ:
      return CylinderMesh(2);
  }
  return {};
}

std::vector<float> BuildPaintedMesh(MeshKind kind) {
  const std::vector<float> plain = BuildMesh(kind);
  std::vector<float> painted;
  painted.reserve(plain.size() / 6 * 10);
  for (std::size_t i = 0; i + 6 <= plain.size(); i += 6) {
    painted.insert(painted.end(), plain.begin() + static_cast<std::ptrdiff_t>(i),
                   plain.begin() + static_cast<std::ptrdiff_t>(i + 6));
    painted.insert(painted.end(), {1, 1, 1, 1});
  }
  return painted;
}

}  // namespace furrow
