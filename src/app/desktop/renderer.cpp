#include "app/desktop/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "app/desktop/gl_program.h"
#include "app/desktop/sky_palette.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/render_settings.h"
#include "engine/world.h"

namespace furrow {

namespace {

const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vNormal = uNormal * aNormal;
  vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
  gl_Position = uMvp * vec4(aPosition, 1.0);
})";

const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
  // Far things fade into the sky, so the ground's edge is not a hard line.
  float fog = clamp((distance(vWorld, uEye) - 120.0) / 400.0, 0.0, 0.7);
  fragColor = vec4(mix(lit, uSky, fog), uColor.a);
})";

// Column-major 4 x 4, as GL reads it.
using Mat4 = std::array<float, 16>;

Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
      m[c * 4 + r] = sum;
    }
  return m;
}

Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  float f = 1.0f / std::tan(fovYDegrees * kDegToRad / 2);
  Mat4 m{};
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (farZ + nearZ) / (nearZ - farZ);
  m[11] = -1;
  m[14] = 2 * farZ * nearZ / (nearZ - farZ);
  return m;
}

// The engine looks along +z; GL's eye looks along -z.
Mat4 View(const CameraPose& camera) {
  Vector3 r = camera.rotation * Vector3::Right();
  Vector3 u = camera.rotation * Vector3::Up();
  Vector3 f = camera.rotation * Vector3::Forward();
  Vector3 c = camera.position;
  return {r.x,
          u.x,
          -f.x,
          0,
          r.y,
          u.y,
          -f.y,
          0,
          r.z,
          u.z,
          -f.z,
          0,
          -Vector3::Dot(r, c),
          -Vector3::Dot(u, c),
          Vector3::Dot(f, c),
          1};
}

Mat4 Model(Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 x = rotation * Vector3::Right() * scale.x;
  Vector3 y = rotation * Vector3::Up() * scale.y;
  Vector3 z = rotation * Vector3::Forward() * scale.z;
  return {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
          z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

// Rotation times inverse scale: keeps normals square to the surfaces of a stretched shape.
std::array<float, 9> NormalMatrix(Quaternion rotation, Vector3 scale) {
  Vector3 x = rotation * Vector3::Right() / scale.x;
  Vector3 y = rotation * Vector3::Up() / scale.y;
  Vector3 z = rotation * Vector3::Forward() / scale.z;
  return {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
}

// Triangles with one normal each, facing away from the shape's centre: flat shading.
void Triangle(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c,
              std::optional<Vector3> normal = std::nullopt) {
  Vector3 n = normal ? *normal : Vector3::Cross(b - a, c - a).Normalized();
  if (!normal && Vector3::Dot(n, (a + b + c) / 3) < 0) n = -n;
  for (Vector3 p : {a, b, c}) out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

void Quad(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  Triangle(out, a, b, c);
  Triangle(out, a, c, d);
}

// Unit shapes: a cube of side 1, a cylinder of diameter 1 and height 1 along y, a sphere of
// diameter 1 and a 1 x 1 plane in xz, all centred on the origin.
std::vector<float> BoxMesh() {
  std::vector<float> v;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-h, h}) {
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

// A cylinder stands along y, unless its scale is round across another axis: a wheel scaled
// 0.5 x 1.6 x 1.6 turns about x.
int CylinderAxis(Vector3 s) {
  auto same = [](float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b));
  };
  if (same(s.y, s.z) && !same(s.x, s.y)) return 0;
  if (same(s.x, s.y) && !same(s.y, s.z)) return 2;
  return 1;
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
      if (stack > 0) Triangle(v, a, b, c);
      if (stack < stacks - 1) Triangle(v, a, c, d);
    }
  return v;
}

std::vector<float> PlaneMesh() {
  std::vector<float> v;
  const float h = 0.5f;
  Vector3 up = Vector3::Up();
  Triangle(v, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, up);
  Triangle(v, {-h, 0, -h}, {h, 0, h}, {-h, 0, h}, up);
  return v;
}

struct SceneLight {
  Vector3 toLight = Vector3{0.3f, 1, -0.5f}.Normalized();
  Color color{1, 1, 1, 1};
  bool found = false;
};

// One walk over the active objects: the shapes to draw and the first directional light.
void Collect(GameObject& object, std::vector<GameObject*>& shapes, SceneLight& light) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  if (object.visual) shapes.push_back(&object);
  if (!light.found)
    if (const Light* l = object.GetComponent<Light>();
        l && l->enabled() && l->lightType == LightType::Directional) {
      light.toLight = -(object.transform().forward().Normalized());
      light.color = {l->color.r * l->intensity, l->color.g * l->intensity,
                     l->color.b * l->intensity, 1};
      light.found = true;
    }
  for (Transform* child : object.transform().children())
    Collect(child->gameObject(), shapes, light);
}

}  // namespace

Renderer::Renderer() {
  sceneProgram_ = LinkGlProgram(kSceneVertex, kSceneFragment);
  Upload(shapes_[static_cast<int>(ShapeKind::Box)], BoxMesh(), 3);
  for (int axis = 0; axis < 3; ++axis) Upload(cylinders_[axis], CylinderMesh(axis), 3);
  Upload(shapes_[static_cast<int>(ShapeKind::Sphere)], SphereMesh(), 3);
  Upload(shapes_[static_cast<int>(ShapeKind::Plane)], PlaneMesh(), 3);
}

Renderer::~Renderer() {
  for (Mesh* mesh :
       {&shapes_[0], &shapes_[2], &shapes_[3], &cylinders_[0], &cylinders_[1], &cylinders_[2]}) {
    glDeleteBuffers(1, &mesh->vbo);
    glDeleteVertexArrays(1, &mesh->vao);
  }
  glDeleteProgram(sceneProgram_);
}

void Renderer::Upload(Mesh& mesh, const std::vector<float>& data, int positionFloats) {
  if (!mesh.vao) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
  }
  // Position 3 + normal 3.
  const int floatsPerVertex = 6;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  const GLsizei stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionFloats, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(
      1, floatsPerVertex - positionFloats, GL_FLOAT, GL_FALSE, stride,
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(positionFloats * sizeof(float))));
  mesh.vertices = static_cast<int>(data.size()) / floatsPerVertex;
}

void Renderer::DrawScene(World& world, const CameraPose& camera, int width, int height) {
  glViewport(0, 0, width, height);
  Color sky = SkyPalette::For(world.renderSettings().skybox());
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<GameObject*> shapes;
  SceneLight light;
  for (GameObject* root : world.roots()) Collect(*root, shapes, light);

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the engine's axes are left-handed, so windings come out mirrored
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(sceneProgram_);
  Color ambient = world.renderSettings().ambientColor();
  glUniform3f(glGetUniformLocation(sceneProgram_, "uAmbient"), ambient.r, ambient.g, ambient.b);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uEye"), camera.position.x, camera.position.y,
              camera.position.z);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uSky"), sky.r, sky.g, sky.b);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uToLight"), light.toLight.x, light.toLight.y,
              light.toLight.z);
  glUniform3f(glGetUniformLocation(sceneProgram_, "uLightColor"), light.color.r, light.color.g,
              light.color.b);
  const GLint mvpAt = glGetUniformLocation(sceneProgram_, "uMvp");
  const GLint modelAt = glGetUniformLocation(sceneProgram_, "uModel");
  const GLint normalAt = glGetUniformLocation(sceneProgram_, "uNormal");
  const GLint colorAt = glGetUniformLocation(sceneProgram_, "uColor");

  float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const Mat4 viewProjection = Multiply(Perspective(60, aspect, 0.3f, 1000), View(camera));
  for (GameObject* object : shapes) {
    Transform& t = object->transform();
    Vector3 s = t.lossyScale();
    // A shape squashed to nothing in some axis has no surface to draw.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f) continue;
    Mat4 model = Model(t.position(), t.rotation(), s);
    Mat4 mvp = Multiply(viewProjection, model);
    std::array<float, 9> normal = NormalMatrix(t.rotation(), s);
    const Color& c = object->visual->color;
    glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp.data());
    glUniformMatrix4fv(modelAt, 1, GL_FALSE, model.data());
    glUniformMatrix3fv(normalAt, 1, GL_FALSE, normal.data());
    glUniform4f(colorAt, c.r, c.g, c.b, c.a);
    ShapeKind kind = object->visual->shape;
    const Mesh& mesh =
        kind == ShapeKind::Cylinder ? cylinders_[CylinderAxis(s)] : shapes_[static_cast<int>(kind)];
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.vertices);
  }
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) {
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
                row,
                topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  return topDown;
}

}  // namespace furrow
