/*
 * Draws the world by walking its object tree once, sorting each drawable shape into a list per
 * mesh, and then drawing each mesh with its list. The lists are split into opaque and see-through
 * ones, drawn in that order with blending on. The same walk finds the light, so the light's
 * uniforms can only be set after it and must be set before the first draw. The lists live on
 * between frames and are emptied at the start of each. Particles are drawn last, and ReadPixels
 * copies the finished frame back.
 */
#include "app/desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/desktop/gl_headers.h"
#include "app/desktop/render_math.h"
#include "app/desktop/sky_palette.h"
#include "engine/light.h"
#include "engine/render_settings.h"
#include "engine/world.h"

namespace furrow {

namespace {

// A matrix attribute takes one location per column: aModel fills 2 to 5 and aNormalMatrix 6 to 8,
// so the colour comes at 9. The attribute setup of the instanced meshes has to use the same
// numbers.
const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vNormal = aNormalMatrix * aNormal;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
})";

// The fog begins 120 units from the eye. At 320 units it is (320 - 120) / 400 = 0.5, and from 400
// units on it stays at 0.7, so a far shape keeps some of its own colour.
const char* kSceneFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
  // Far things fade into the sky, so the ground's edge is not a hard line.
  float fog = clamp((distance(vWorld, uEye) - 120.0) / 400.0, 0.0, 0.7);
  fragColor = vec4(mix(lit, uSky, fog), vColor.a);
})";

// The starting values, a white light from above, serve a scene where Collect finds no enabled
// directional light.
struct SceneLight {
  Vector3 toLight = Vector3{0.3f, 1, -0.5f}.Normalized();
  Color color{1, 1, 1, 1};
  bool found = false;
};

using Buckets = std::array<std::array<std::vector<MeshInstance>, kMeshKinds>, 2>;

void AddInstance(GameObject& object, Buckets& buckets) {
  Transform& t = object.transform();
  Vector3 s = t.lossyScale();
  // A shape squashed to nothing in some axis has no surface to draw.
  if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f) return;
  const Color& c = object.visual->color;
  MeshInstance instance;
  Mat4 model = Model(t.position(), t.rotation(), s);
  // Normals need a matrix of their own: under an uneven scale the model matrix would tilt them off
  // the surface.
  Mat3 normal = NormalMatrix(t.rotation(), s);
  std::copy(model.begin(), model.end(), instance.model);
  std::copy(normal.begin(), normal.end(), instance.normal);
  instance.color[0] = c.r;
  instance.color[1] = c.g;
  instance.color[2] = c.b;
  instance.color[3] = c.a;
  // Only full alpha counts as opaque; a colour with alpha 0.99 already goes to the group drawn
  // second.
  const std::size_t seeThrough = c.a < 1 ? 1 : 0;
  buckets[seeThrough][static_cast<std::size_t>(MeshFor(object.visual->shape, s))].push_back(
      instance);
}

// One walk over the active objects: the shapes to draw and the first directional light.
void Collect(GameObject& object, Buckets& buckets, SceneLight& light) {
  // Returning here leaves out the children as well, so a whole branch disappears with its parent.
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  if (object.visual) AddInstance(object, buckets);
  if (!light.found)
    if (const Light* l = object.GetComponent<Light>();
        l && l->enabled() && l->lightType == LightType::Directional) {
      // The light shines along its forward, and the shader wants the way back to it: forward (0,
      // -1, 0) gives (0, 1, 0).
      light.toLight = -(object.transform().forward().Normalized());
      // The intensity is multiplied in here because the shader has no separate term for it.
      light.color = {l->color.r * l->intensity, l->color.g * l->intensity,
                     l->color.b * l->intensity, 1};
      light.found = true;
    }
  for (Transform* child : object.transform().children())
    Collect(child->gameObject(), buckets, light);
}

}  // namespace

Renderer::Renderer(bool batched)
    : batched_(batched), program_("scene", kSceneVertex, kSceneFragment) {
  // Filled by position, so this order has to match the order of at_'s fields.
  at_ = {program_.Uniform("uViewProjection"),
         program_.Uniform("uToLight"),
         program_.Uniform("uLightColor"),
         program_.Uniform("uAmbient"),
         program_.Uniform("uEye"),
         program_.Uniform("uSky")};
  // Each mesh sits at its MeshKind's number, the same index AddInstance files its instances under.
  for (int kind = 0; kind < kMeshKinds; ++kind)
    meshes_[static_cast<std::size_t>(kind)] =
        std::make_unique<InstancedMesh>(BuildMesh(static_cast<MeshKind>(kind)));
}

void Renderer::DrawScene(World& world, const CameraPose& camera, int width, int height) {
  glViewport(0, 0, width, height);
  Color sky = SkyPalette::For(world.renderSettings().skybox());
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Emptied but not freed: the vectors keep their capacity for the next frame.
  for (auto& byMesh : instances_)
    for (auto& list : byMesh) list.clear();
  SceneLight light;
  for (GameObject* root : world.roots()) Collect(*root, instances_, light);

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the engine's axes are left-handed, so windings come out mirrored
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  Color ambient = world.renderSettings().ambientColor();
  glUniform3f(at_.ambient, ambient.r, ambient.g, ambient.b);
  glUniform3f(at_.eye, camera.position.x, camera.position.y, camera.position.z);
  glUniform3f(at_.sky, sky.r, sky.g, sky.b);
  glUniform3f(at_.toLight, light.toLight.x, light.toLight.y, light.toLight.z);
  glUniform3f(at_.lightColor, light.color.r, light.color.g, light.color.b);
  // A height of 0 would divide by zero, so it counts as 1.
  float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const Mat4 viewProjection = Multiply(Perspective(60, aspect, 0.3f, 1000), View(camera));
  glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, viewProjection.data());

  lastDrawCalls_ = 0;
  for (auto& byMesh : instances_)  // opaque first: see-through shapes blend over them
    for (std::size_t kind = 0; kind < byMesh.size(); ++kind)
      lastDrawCalls_ += meshes_[kind]->Draw(byMesh[kind], batched_);
  lastDrawCalls_ += particles_.Draw(world, viewProjection, camera);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) {
  // RGBA is the one read format GL ES is bound to offer.
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(w * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint8_t> rgb(w * h * 3);
  // GL hands over the bottom row first, so rows are taken in reverse: with h = 4, output row 0
  // comes from row 3. The fourth byte of each pixel, its alpha, is left behind.
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(((h - 1 - y) * w + x) * 4), 3,
                  rgb.begin() + static_cast<std::ptrdiff_t>((y * w + x) * 3));
  return rgb;
}

}  // namespace furrow
