#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace furrow {

// How a part of a model moves of itself while it is drawn.
enum class PartMotion {
  Still,
  Spin,    // turns about its pivot's y axis
  SwingA,  // a leg: swings to and fro about its pivot's x axis
  SwingB,  // a leg a half cycle behind
};

// One piece of a model: triangles in the model's unit space relative to `pivot`.
struct ModelPart {
  std::vector<float> vertices;  // ten floats a vertex: position, normal, colour rgb, paint
  std::array<float, 3> pivot{0, 0, 0};
  PartMotion motion = PartMotion::Still;
};

// A model as the game draws it in place of its object's shape: in the shape's unit space,
// the engine's axes (x right, y up, z forward). A repeated model (a fence) is laid along the
// object's length in copies `repeat` metres long along its x axis.
struct ModelFile {
  std::vector<ModelPart> parts;
  float repeat = 0;
  bool castsShadow = true;  // false for what lies low and packed (field cells and crops)
};

struct ModelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a binary glTF 2.0 file as the model scripts export it: meshes of flat triangles (each
// face's normal from its winding, counter-clockwise outwards; normals in the file are not
// read) with a flat colour per material (a magenta material is painted in the object's colour);
// nodes named "spin...", "swing_a..." or "swing_b..." are moving parts about their origin. The
// scene's extras may hold "repeat" (metres) and "shadows" (false: casts none).
// Throws ModelError naming the file and what is wrong.
ModelFile ReadModel(const std::string& path);
ModelFile ReadModel(const std::vector<unsigned char>& bytes, const std::string& name);

}  // namespace furrow
