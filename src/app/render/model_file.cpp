/*
 * Turns a binary glTF file into a ModelFile: parts made of separate triangles, ten floats a
 * vertex, in the engine's axes. tinygltf parses the bytes into tables; Reader then walks the
 * chosen scene from its root nodes down, multiplying matrices as it goes. Each mesh it meets is
 * added to the still body, which is part 0, or to a moving part of its own, as the node's name
 * decides. Whatever the reader refuses is thrown as a ModelError naming the model, so a half-read
 * one is never returned.
 */
#include "app/render/model_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

// One reader for the desktop and the page; models carry no pictures.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace furrow {

namespace {

// Column-major, as glTF writes node matrices; doubles, as it writes them.
using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product applies `b` first and then `a`, so a parent's matrix goes on the left. `c` is the
// start of a column and `row` the place within it.
Matrix Times(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (std::size_t c = 0; c < 16; c += 4)
    for (std::size_t row = 0; row < 4; ++row)
      r[c + row] =
          a[row] * b[c] + a[4 + row] * b[c + 1] + a[8 + row] * b[c + 2] + a[12 + row] * b[c + 3];
  return r;
}

// A node gives either a whole matrix or separate translation, rotation and scale; a matrix wins
// here, and any of the three left out stays the identity.
Matrix NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix m;
    std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
    return m;
  }
  Matrix t = kIdentity, r = kIdentity, s = kIdentity;
  if (node.translation.size() == 3) {
    t[12] = node.translation[0];
    t[13] = node.translation[1];
    t[14] = node.translation[2];
  }
  if (node.rotation.size() == 4) {
    const double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2],
                 w = node.rotation[3];
    // The rotation matrix of a unit quaternion, one column after another; it is not normalised
    // here. A quarter turn about y (y = w = 0.7071) makes the first column (0, 0, -1): x turns to
    // glTF's -z, which Point then makes the engine's +z.
    r = {1 - 2 * (y * y + z * z),
         2 * (x * y + z * w),
         2 * (x * z - y * w),
         0,
         2 * (x * y - z * w),
         1 - 2 * (x * x + z * z),
         2 * (y * z + x * w),
         0,
         2 * (x * z + y * w),
         2 * (y * z - x * w),
         1 - 2 * (x * x + y * y),
         0,
         0,
         0,
         0,
         1};
  }
  if (node.scale.size() == 3) {
    s[0] = node.scale[0];
    s[5] = node.scale[1];
    s[10] = node.scale[2];
  }
  // Scale acts first, then rotation, then translation, the order glTF lays down. Any other order
  // would scale or turn the offset as well.
  return Times(t, Times(r, s));
}

// glTF is right-handed, the engine left-handed: z turns round.
std::array<float, 3> Point(const Matrix& m, const float* p) {
  return {static_cast<float>(m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]),
          static_cast<float>(m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]),
          -static_cast<float>(m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14])};
}

// The engine's axes mirror glTF's, so a face counter-clockwise outwards there is clockwise
// here: its outward normal is b-a across c-a the other way round.
std::array<float, 3> FaceNormal(const std::array<std::array<float, 3>, 3>& c) {
  // For corners (0,0,0), (1,0,0), (0,1,0), u is x and v is y, and v across u gives (0, 0, -1). In
  // glTF that face looks along +z, which is -z here.
  const double u[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
  const double v[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
  const double n[3] = {v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2],
                       v[0] * u[1] - v[1] * u[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The length is twice the triangle's area. One with no area has no direction, so it gets
  // straight up instead of a division by nearly zero.
  if (length < 1e-12) return {0, 1, 0};
  return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
          static_cast<float>(n[2] / length)};
}

// The colours the game's shader mixes are the display's, as scene colours are written.
float Display(double linear) {
  // The sRGB curve, with its straight piece near black: a linear 0.5 comes out at about 0.735.
  // Clamping first keeps a factor outside 0 to 1 from giving a colour outside it.
  const double c = std::clamp(linear, 0.0, 1.0);
  return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// Reads one parsed file into parts. It holds the parsed model by reference, so that must outlive
// it.
class Reader {
 public:
  Reader(const tinygltf::Model& gltf, std::string name) : gltf_(gltf), name_(std::move(name)) {}

  ModelFile Read() {
    ModelFile model;
    // Walk takes the front part as the still body, so this one must exist before any node is
    // visited. It stays in the list even when every mesh moves and it has no vertices.
    model.parts.emplace_back();  // the still body, first
    if (gltf_.scenes.empty()) Fail("it has no scene");
    // A negative index means the file names no default, and the first scene is taken.
    const std::size_t scene =
        gltf_.defaultScene >= 0 ? static_cast<std::size_t>(gltf_.defaultScene) : 0;
    if (scene >= gltf_.scenes.size()) Fail("its default scene is not there");
    const tinygltf::Value& extras = gltf_.scenes[scene].extras;
    if (extras.IsObject() && extras.Has("repeat")) {
      const tinygltf::Value& repeat = extras.Get("repeat");
      // Written as a negated "greater than" so that a value that is not a number is refused too.
      if (!repeat.IsNumber() || !(repeat.GetNumberAsDouble() > 0.01))
        Fail("its \"repeat\" must be a length over 0.01 metres");
      model.repeat = static_cast<float>(repeat.GetNumberAsDouble());
    }
    if (extras.IsObject() && extras.Has("shadows")) {
      const tinygltf::Value& shadows = extras.Get("shadows");
      if (!shadows.IsBool() && !shadows.IsInt()) Fail("its \"shadows\" must be true or false");
      // A whole number is taken as well: 0 is false, anything else true.
      model.castsShadow = shadows.IsBool() ? shadows.Get<bool>() : shadows.Get<int>() != 0;
    }
    for (int node : gltf_.scenes[scene].nodes) Walk(node, kIdentity, model, 0);
    std::size_t triangles = 0;
    // Thirty floats make a triangle: three corners of ten each.
    for (const ModelPart& part : model.parts) triangles += part.vertices.size() / 30;
    if (triangles == 0) Fail("it has no triangles");
    return model;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw ModelError("model " + name_ + ": " + why);
  }

  // Adds the node's mesh, if it has one, and then its children, handing down the matrix built so
  // far. Every index from the file is checked before it is followed.
  void Walk(int index, const Matrix& parent, ModelFile& model, int depth) {
    if (index < 0 || static_cast<std::size_t>(index) >= gltf_.nodes.size())
      Fail("a scene names node " + std::to_string(index) + ", which is not there");
    // Also ends the recursion if a node is listed among its own descendants. Roots are at depth 0,
    // so 33 levels pass.
    if (depth > 32) Fail("its nodes nest deeper than 32");
    const tinygltf::Node& node = gltf_.nodes[static_cast<std::size_t>(index)];
    const Matrix world = Times(parent, NodeMatrix(node));
    if (node.mesh >= 0) {
      if (static_cast<std::size_t>(node.mesh) >= gltf_.meshes.size())
        Fail("node " + node.name + " names mesh " + std::to_string(node.mesh) +
             ", which is not there");
      // Only the node's own name counts. A plainly named child of a spinning node goes into the
      // still body, at the place its parents' matrices give it.
      const PartMotion motion = MotionOf(node.name);
      ModelPart* part = &model.parts.front();
      Matrix local = world;
      if (motion != PartMotion::Still) {
        model.parts.emplace_back();
        // Taken after the list has grown, as growing may move the parts and leave an older pointer
        // dangling. For the same reason `part` must not be used once the children are walked.
        part = &model.parts.back();
        part->motion = motion;
        const float origin[3] = {0, 0, 0};
        // The node's origin in the engine's axes: a node moved to (1, 2, 3) gets the pivot (1, 2,
        // -3).
        part->pivot = Point(world, origin);
        // Its vertices relative to its pivot, which the motion turns about.
        local[12] = local[13] = local[14] = 0;
      }
      for (const tinygltf::Primitive& primitive :
           gltf_.meshes[static_cast<std::size_t>(node.mesh)].primitives)
        AddPrimitive(primitive, local, *part, node.name);
    }
    for (int child : node.children) Walk(child, world, model, depth + 1);
  }

  // Tests prefixes, with case: "spin_wheel" and "spinner" both spin, while "Spin" or "swing_c"
  // stays still.
  static PartMotion MotionOf(const std::string& name) {
    auto starts = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (starts("spin")) return PartMotion::Spin;
    if (starts("swing_a")) return PartMotion::SwingA;
    if (starts("swing_b")) return PartMotion::SwingB;
    return PartMotion::Still;
  }

  // The accessor's `components` floats per element, checked against its buffer.
  std::vector<float> Floats(int index, int components, const std::string& what) const {
    const tinygltf::Accessor& a = AccessorAt(index, what);
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
      Fail(what + " must be " + std::to_string(components) + " floats each");
    // Sized before copying, as Copy writes straight into it. The bytes are taken as they lie,
    // which relies on a little-endian machine, the order glTF stores.
    std::vector<float> out(a.count * static_cast<std::size_t>(components));
    Copy(a, static_cast<std::size_t>(components) * sizeof(float), out.data(), what);
    return out;
  }

  // Widens indices of one, two or four bytes to 32 bits, so that AddPrimitive handles a single
  // kind.
  std::vector<std::uint32_t> Indices(int index, std::size_t vertexCount,
                                     const std::string& what) const {
    const tinygltf::Accessor& a = AccessorAt(index, what);
    std::size_t size = 0;
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        size = 1;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        size = 2;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        size = 4;
        break;
      default:
        Fail(what + " must be unsigned whole numbers");
    }
    if (a.type != TINYGLTF_TYPE_SCALAR) Fail(what + " must be single numbers");
    std::vector<unsigned char> raw(a.count * size);
    Copy(a, size, raw.data(), what);
    std::vector<std::uint32_t> out(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
      std::uint32_t v = 0;
      if (size == 1) {
        v = raw[i];
      } else if (size == 2) {
        std::uint16_t s;
        // Copied rather than read through a cast pointer, as a byte array promises no alignment
        // for wider numbers.
        std::memcpy(&s, &raw[i * 2], 2);
        v = s;
      } else {
        std::memcpy(&v, &raw[i * 4], 4);
      }
      // AddPrimitive looks positions up by these numbers without a check of its own, so one past
      // the end must stop here.
      if (v >= vertexCount)
        Fail(what + " names vertex " + std::to_string(v) + " of " + std::to_string(vertexCount));
      out[i] = v;
    }
    return out;
  }

  const tinygltf::Accessor& AccessorAt(int index, const std::string& what) const {
    if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size())
      Fail(what + " names accessor " + std::to_string(index) + ", which is not there");
    const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) Fail(what + " is sparse, which the game does not read");
    return a;
  }

  // Elements of `element` bytes, tightly or by the view's stride, all inside the buffer.
  void Copy(const tinygltf::Accessor& a, std::size_t element, void* out,
            const std::string& what) const {
    // Returns before the span is worked out, where `count - 1` would wrap round.
    if (a.count == 0) return;
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gltf_.bufferViews.size())
      Fail(what + " has no buffer view");
    const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf_.buffers.size())
      Fail(what + "'s view has no buffer");
    const std::vector<unsigned char>& data =
        gltf_.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A stride of 0 is how a view says its elements are packed tightly.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) Fail(what + "'s stride is shorter than an element");
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride. Three positions of 12 bytes at
    // a stride of 24 span 2 * 24 + 12 = 60 bytes, not 72.
    const std::size_t span = stride * (a.count - 1) + element;
    // The elements must fit the view, and the view the buffer. The view's offset is compared with
    // the buffer's size first, so that the subtraction after it cannot wrap.
    if (a.byteOffset + span > view.byteLength || view.byteOffset > data.size() ||
        view.byteLength > data.size() - view.byteOffset)
      Fail(what + " runs past the end of its buffer");
    auto* bytes = static_cast<unsigned char*>(out);
    for (std::size_t i = 0; i < a.count; ++i)
      std::memcpy(bytes + i * element, data.data() + start + i * stride, element);
  }

  // Gives each triangle three vertices of its own, sharing none, because corners that meet at an
  // edge need different normals to look flat. Only positions, indices and the material's base
  // colour are read; normals, texture coordinates and vertex colours in the file have no effect.
  void AddPrimitive(const tinygltf::Primitive& primitive, const Matrix& m, ModelPart& part,
                    const std::string& node) {
    const std::string where = "mesh of node " + node;
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) Fail(where + " must be triangles");
    auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) Fail(where + " needs positions");
    const std::vector<float> positions = Floats(position->second, 3, where + "'s positions");
    const std::size_t count = positions.size() / 3;
    std::vector<std::uint32_t> order;
    if (primitive.indices >= 0) {
      order = Indices(primitive.indices, count, where + "'s indices");
    } else {
      order.resize(count);
      // Without indices the positions are already in drawing order, three to a triangle.
      for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
    }
    if (order.size() % 3 != 0) Fail(where + " has a triangle without all its corners");
    // The fourth number is how much of the copy's colour replaces the tint. With no material the
    // faces are plain white and take none of it.
    std::array<float, 4> colour = {1, 1, 1, 0};
    if (primitive.material >= 0) {
      if (static_cast<std::size_t>(primitive.material) >= gltf_.materials.size())
        Fail(where + " names material " + std::to_string(primitive.material) +
             ", which is not there");
      const std::vector<double>& f = gltf_.materials[static_cast<std::size_t>(primitive.material)]
                                         .pbrMetallicRoughness.baseColorFactor;
      if (f.size() >= 3) {
        // Pure magenta marks faces to be painted: (1, 0, 1) becomes a white tint with a share of
        // 1, so the copy's colour shows. Any other colour is kept, with a share of 0. The margins
        // let slightly rounded values still count.
        const bool paint = f[0] > 0.99 && f[1] < 0.01 && f[2] > 0.99;
        colour = paint ? std::array<float, 4>{1, 1, 1, 1}
                       : std::array<float, 4>{Display(f[0]), Display(f[1]), Display(f[2]), 0};
      }
    }
    // Flat faces: each triangle's normal from its winding, counter-clockwise outwards.
    part.vertices.reserve(part.vertices.size() + order.size() * 10);
    for (std::size_t t = 0; t + 3 <= order.size(); t += 3) {
      std::array<std::array<float, 3>, 3> corner;
      // Corners are moved before the normal is taken, so the normal already allows for the node's
      // rotation and scale and needs no normal matrix.
      for (std::size_t k = 0; k < 3; ++k) corner[k] = Point(m, &positions[order[t + k] * 3]);
      const auto n = FaceNormal(corner);
      for (const auto& p : corner)
        part.vertices.insert(part.vertices.end(), {p[0], p[1], p[2], n[0], n[1], n[2], colour[0],
                                                   colour[1], colour[2], colour[3]});
    }
  }

  const tinygltf::Model& gltf_;
  std::string name_;
};

}  // namespace

ModelFile ReadModel(const std::vector<unsigned char>& bytes, const std::string& name) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  std::string error, warning;
  // Checked before the size is narrowed to `unsigned` for the loader.
  if (bytes.size() > 64u << 20) throw ModelError("model " + name + ": larger than 64 MB");
  if (!loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(),
                                   static_cast<unsigned>(bytes.size())))
    throw ModelError("model " + name + ": not a binary glTF file (" + error + ")");
  return Reader(gltf, name).Read();
}

ModelFile ReadModel(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ModelError("model " + path + ": cannot be opened");
  // The extra parentheses keep this from being parsed as the declaration of a function.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // The path serves as the model's name in any error.
  return ReadModel(bytes, path);
}

}  // namespace furrow
