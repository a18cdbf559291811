#include "app/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/render/field_palette.h"
#include "app/render/frustum.h"
#include "app/render/gl_headers.h"
#include "app/render/model_pose.h"
#include "app/render/render_math.h"
#include "app/render/shadow_map.h"
#include "app/render/sky_palette.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/visual/light.h"
#include "engine/visual/render_settings.h"

namespace furrow {

namespace {

const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aTint;  // a model's own colour; its alpha paints the object's
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vSunMap;  // where the shadow map holds this point, and its depth from the sun
void main() {
  vNormal = aNormalMatrix * aNormal;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = vec4(mix(aTint.rgb, aColor.rgb, aTint.a), aColor.a);
  // Looked up off the surface along its normal, so it does not shadow itself; further where
  // the sun grazes it, whose depth changes fastest across a texel. The sun's projection is
  // orthographic: w stays 1 and the point can be carried linearly.
  vec3 n = normalize(vNormal);
  float offset = 0.1 + 0.2 * (1.0 - clamp(dot(n, uToLight), 0.0, 1.0));
  vSunMap = (uLightViewProjection * vec4(vWorld + n * offset, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
})";

// Lit by the sun (its share dimmed where the shadow map says something is in the way) and the
// ambient light, fading into the sky's horizon with distance.
const char* kSceneFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vSunMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFog;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;
float Sunlit() {
  vec3 p = vSunMap;
  if (p.z >= 1.0) return 1.0;
  // One filtered lookup: the sampler blends the four texels' comparisons, a soft enough edge
  // at the map's size, for a third of the three lookups' cost on a software rasteriser.
  float lit = texture(uShadowMap, p);
  // Fades out towards the map's border instead of stopping at a line.
  float edge = max(abs(p.x - 0.5), abs(p.y - 0.5)) * 2.0;
  return mix(lit, 1.0, smoothstep(0.8, 1.0, edge));
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 base = vColor.rgb;
#ifdef SUN_SHADOWS
  if (diffuse > 0.0) diffuse *= Sunlit();  // facing away from the sun it is in shade anyway
#endif
  vec3 lit = base * (uAmbient + uLightColor * diffuse);
  float fog = clamp((distance(vWorld, uEye) - 90.0) / 380.0, 0.0, 0.75);
  fragColor = vec4(mix(lit, uFog, fog), vColor.a);
})";

// Only depth: the shadow map's pass.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
})";

const char* kDepthFragment = R"(
void main() {
})";

// The sky behind everything: one triangle over the screen at the far end of the depth range,
// drawn after the solid scene so only the pixels it leaves are shaded, from the horizon's
// colour up to the zenith's by the height of the view ray.
const char* kSkyVertex = R"(
out vec2 vScreen;
void main() {
  vScreen = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(vScreen, 1.0, 1.0);
})";

const char* kSkyFragment = R"(
in vec2 vScreen;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(uForward + vScreen.x * uTanHalf.x * uRight + vScreen.y * uTanHalf.y * uUp);
  fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.0, 0.5, ray.y)), 1.0);
})";

constexpr float kFovY = kViewFovYDegrees;
constexpr float kGroundLayers = 0.3f;  // metres: the planes laid on the ground lie below this
constexpr std::size_t kAll = ~std::size_t{0};

// A level plane on the ground shades only what lies under it, which the ground hides from the
// eye: it is left out of the sun's pass.
bool PlaneCastsShadow(const MeshInstance& plane) {
  const float* up = plane.model + 4;  // the plane's normal, scaled
  const bool level =
      std::fabs(up[1]) > 0.99f * std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
  return !(level && plane.model[13] < kGroundLayers);
}

enum class Casting { Any, Casters };

// The first `count` copies of `all` whose bounds may lie inside `frustum`, in their order; for
// the sun's pass only those rising above the ground's layers: what lies lower only shades
// the ground under it, hidden from the eye.
void KeepInside(const std::vector<MeshInstance>& all, std::size_t count, const Frustum& frustum,
                const MeshBounds& bounds, std::vector<MeshInstance>& kept,
                Casting casting = Casting::Any) {
  kept.clear();
  count = std::min(count, all.size());
  for (std::size_t i = 0; i < count; ++i) {
    const float* m = all[i].model;
    if (casting == Casting::Casters) {
      float top =
          m[13] + m[1] * bounds.centre[0] + m[5] * bounds.centre[1] + m[9] * bounds.centre[2];
      for (int column = 0; column < 3; ++column)
        top += std::fabs(m[column * 4 + 1]) * bounds.half[column];
      if (top < kGroundLayers) continue;
    }
    float centre[3], radius = 0;
    for (int row = 0; row < 3; ++row)
      centre[row] = m[12 + row] + m[row] * bounds.centre[0] + m[4 + row] * bounds.centre[1] +
                    m[8 + row] * bounds.centre[2];
    for (int column = 0; column < 3; ++column) {
      const float* a = m + column * 4;
      radius += std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * bounds.half[column];
    }
    if (frustum.MayHold(centre, radius)) kept.push_back(all[i]);
  }
}

// Nearer the eye first, so the depth test spares shading what they hide.
void SortNearFirst(std::vector<MeshInstance>& instances, Vector3 eye) {
  auto distance = [eye](const MeshInstance& m) {
    const float dx = m.model[12] - eye.x, dy = m.model[13] - eye.y, dz = m.model[14] - eye.z;
    return dx * dx + dy * dy + dz * dz;
  };
  std::sort(instances.begin(), instances.end(), [&](const MeshInstance& a, const MeshInstance& b) {
    return distance(a) < distance(b);
  });
}

MeshInstance InstanceAt(const Mat4& model, const Mat3& normal, const Color& c) {
  MeshInstance instance;
  std::copy(model.begin(), model.end(), instance.model);
  std::copy(normal.begin(), normal.end(), instance.normal);
  instance.color[0] = c.r;
  instance.color[1] = c.g;
  instance.color[2] = c.b;
  instance.color[3] = c.a;
  return instance;
}

// Where a herd's animals are in their step: from each one's name, so they differ and keep
// their place in it as they go.
float PhaseOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<float>(h % 1000u) / 1000.0f;
}

MeshBounds BoundsOfVertices(const std::vector<float>& vertices) {
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (std::size_t i = 0; i + 10 <= vertices.size(); i += 10)
    for (std::size_t k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], vertices[i + k]);
      hi[k] = std::max(hi[k], vertices[i + k]);
    }
  MeshBounds b;
  for (std::size_t k = 0; k < 3; ++k) {
    b.centre[k] = (lo[k] + hi[k]) / 2;
    b.half[k] = (hi[k] - lo[k]) / 2;
  }
  return b;
}

}  // namespace

Renderer::Renderer(bool batched, Shadows shadows, std::optional<int> samples)
    : batched_(batched),
      shadows_(shadows),
      scene_("scene", kSceneVertex,
             (std::string(shadows == Shadows::On ? "#define SUN_SHADOWS\n" : "") + kSceneFragment)
                 .c_str()),
      depth_("shadow depth", kDepthVertex, kDepthFragment),
      sky_("sky", kSkyVertex, kSkyFragment),
      target_(samples) {
  sceneAt_ = {scene_.Uniform("uViewProjection"),
              scene_.Uniform("uLightViewProjection"),
              scene_.Uniform("uToLight"),
              scene_.Uniform("uLightColor"),
              scene_.Uniform("uAmbient"),
              scene_.Uniform("uEye"),
              scene_.Uniform("uFog"),
              scene_.Uniform("uShadowMap")};
  depthLightAt_ = depth_.Uniform("uLightViewProjection");
  skyAt_ = {sky_.Uniform("uForward"), sky_.Uniform("uRight"),   sky_.Uniform("uUp"),
            sky_.Uniform("uTanHalf"), sky_.Uniform("uHorizon"), sky_.Uniform("uZenith")};
  for (int kind = 0; kind < kMeshKinds; ++kind)
    AddMesh(BuildPaintedMesh(static_cast<MeshKind>(kind)), true);
  glGenVertexArrays(1, &skyVao_);
}

std::size_t Renderer::AddMesh(const std::vector<float>& vertices, bool castsShadow) {
  meshes_.push_back(std::make_unique<InstancedMesh>(vertices));
  bounds_.push_back(BoundsOfVertices(vertices));
  castsShadow_.push_back(castsShadow);
  for (auto& byMesh : instances_) byMesh.emplace_back();
  return meshes_.size() - 1;
}

// Read on first use, once: a model that cannot be read is logged and its objects keep their
// shapes. A field stage is kept once in each palette, so the player's switch shows at once.
const Renderer::LoadedModel* Renderer::FindModel(const std::string& contentDir,
                                                 const std::string& name) {
  const std::optional<Color> stage =
      colourBlindSafe_ ? FieldPalette::ColourBlindSafe(name) : std::nullopt;
  const std::string key = stage ? name + " colour-blind-safe" : name;
  auto it = models_.find(key);
  if (it == models_.end()) {
    std::optional<LoadedModel> loaded;
    try {
      ModelFile model = ReadModel(contentDir + "/models/" + name + ".glb");
      if (stage)
        for (ModelPart& part : model.parts) FieldPalette::Repaint(part.vertices, *stage);
      loaded.emplace();
      loaded->repeat = model.repeat;
      for (ModelPart& part : model.parts) {
        if (part.vertices.empty()) continue;
        loaded->parts.push_back({AddMesh(part.vertices, model.castsShadow), std::move(part)});
        loaded->parts.back().part.vertices.clear();
      }
    } catch (const ModelError& e) {
      Log::Error(e.what());
    }
    it = models_.emplace(key, std::move(loaded)).first;
  }
  return it->second ? &*it->second : nullptr;
}

bool Renderer::Make(GameObject& object, const PoseInterpolation* poses,
                    std::vector<MadeInstance>& into) {
  Transform& t = object.transform();
  Vector3 s = t.lossyScale();
  const Visual& visual = *object.visual;
  const Color& c = visual.color;
  const bool seeThrough = c.a < 1;
  // A shape squashed to nothing in some axis has no surface to draw.
  if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f)
    return !seeThrough;
  const PoseInterpolation::Pose pose =
      poses ? poses->Of(object) : PoseInterpolation::Pose{t.position(), t.rotation()};
  const Mat4 model = Model(pose.position, pose.rotation, s);
  if (!visual.model.empty())
    if (const LoadedModel* m = FindModel(frameContentDir_, visual.model)) {
      std::vector<Mat4> copies = m->repeat > 0
                                     ? RepeatedCopies(t.position(), t.rotation(), s, m->repeat)
                                     : std::vector<Mat4>{model};
      const float phase = PhaseOf(object.name());
      bool still = !seeThrough;
      for (const Mat4& copy : copies)
        for (const LoadedPart& part : m->parts) {
          if (part.part.motion != PartMotion::Still) still = false;
          const Mat4 placed = Multiply(copy, PartPose(part.part, frameSeconds_, phase));
          into.push_back({part.mesh, InstanceAt(placed, NormalOf(placed), c), seeThrough});
        }
      return still;
    }
  into.push_back({static_cast<std::size_t>(MeshFor(visual.shape, s)),
                  InstanceAt(model, NormalMatrix(pose.rotation, s), c), seeThrough});
  return !seeThrough;
}

// As the sun's pass would take it: a solid copy of a mesh that casts shadows, rising above the
// ground's layers (what lies lower only shades the ground under it, hidden from the eye).
bool Renderer::CastsShadow(const MadeInstance& made) const {
  if (made.seeThrough || !castsShadow_[made.mesh]) return false;
  if (made.mesh == static_cast<std::size_t>(MeshKind::Plane) && !PlaneCastsShadow(made.instance))
    return false;
  const float* m = made.instance.model;
  const MeshBounds& bounds = bounds_[made.mesh];
  float top = m[13] + m[1] * bounds.centre[0] + m[5] * bounds.centre[1] + m[9] * bounds.centre[2];
  for (int column = 0; column < 3; ++column)
    top += std::fabs(m[column * 4 + 1]) * bounds.half[column];
  return top >= kGroundLayers;
}

Renderer::SceneLight Renderer::LightOf(const Light* sun) {
  SceneLight light;
  if (!sun) return light;
  light.toLight = -(sun->gameObject().transform().forward().Normalized());
  light.color = {sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                 sun->color.b * sun->intensity, 1};
  light.found = true;
  return light;
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &skyVao_); }

void Renderer::DrawSky(const CameraPose& camera, float aspect, Color horizon, Color zenith) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // the cleared depth, where nothing solid was drawn
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky_.Use();
  Vector3 f = camera.rotation * Vector3::Forward(), r = camera.rotation * Vector3::Right(),
          u = camera.rotation * Vector3::Up();
  glUniform3f(skyAt_.forward, f.x, f.y, f.z);
  glUniform3f(skyAt_.right, r.x, r.y, r.z);
  glUniform3f(skyAt_.up, u.x, u.y, u.z);
  const float tanHalf = std::tan(kFovY * kDegToRad / 2);
  glUniform2f(skyAt_.tanHalf, tanHalf * aspect, tanHalf);
  glUniform3f(skyAt_.horizon, horizon.r, horizon.g, horizon.b);
  glUniform3f(skyAt_.zenith, zenith.r, zenith.g, zenith.b);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++lastDrawCalls_;
}

// The covered pixels get the nearest depth, so every shape and the sky fail the depth test
// there before they are shaded.
void Renderer::MarkCovered(const std::vector<PixelRect>& covered) {
  if (covered.empty()) return;
  const float nearest = 0;
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& r : covered) {
    glScissor(r.x, r.y, r.width, r.height);
    glClearBufferfv(GL_DEPTH, 0, &nearest);
  }
  glDisable(GL_SCISSOR_TEST);
}

namespace {

struct SkyColours {
  Color horizon;  // paler, and the colour far things fade to
  Color zenith;
};

SkyColours SkyColoursOf(const Material* skybox) {
  const Color base = SkyPalette::For(skybox);
  auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
  };
  if (!skybox) return {base, base};
  return {mix(base, {1, 1, 1, 1}, 0.3f), mix(base, {0.2f, 0.35f, 0.7f, 1}, 0.25f)};
}

}  // namespace

void Renderer::DrawScene(World& world, const CameraPose& camera, int width, int height,
                         const std::vector<PixelRect>& covered, const PoseInterpolation* poses) {
  lastDrawCalls_ = 0;
  frameContentDir_ = world.contentDir();
  frameSeconds_ = static_cast<float>(world.time().time);
  made_.clear();
  tree_.Update(world, still_, *this, poses, made_);
  for (auto& byMesh : instances_)
    for (auto& list : byMesh) list.clear();
  for (const MadeInstance& m : made_)
    instances_[m.seeThrough ? 1 : 0][m.mesh].push_back(m.instance);
  still_.Upload(meshes_);
  const SceneLight light = LightOf(tree_.Sun());
  const SkyColours sky = SkyColoursOf(world.renderSettings().skybox());
  const std::size_t planeCasters = SortPlanes();

  // The sun's view first: only solid shapes cast shadows, those in the box it maps.
  const Mat4 lightViewProjection = ShadowMap::LightViewProjection(camera, light.toLight);
  target_.Begin(width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // the engine's axes are left-handed, so windings come out mirrored
  glDisable(GL_BLEND);
  if (shadows_ == Shadows::On)
    DrawShadows(lightViewProjection, planeCasters, width, height);
  else
    glViewport(0, 0, width, height);

  glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  MarkCovered(covered);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const Mat4 viewProjection = Multiply(Perspective(kFovY, aspect, 0.3f, 1000), View(camera));
  glEnable(GL_DEPTH_TEST);
  UseSceneProgram(world, camera, light, sky.horizon, viewProjection, lightViewProjection);
  const Frustum inView(viewProjection);
  DrawSolids(inView, camera);
  DrawSky(camera, aspect, sky.horizon, sky.zenith);
  DrawSeeThrough(inView);
  lastDrawCalls_ += particles_.Draw(world, viewProjection, camera);
  target_.Resolve();
}

// Solid shapes nearer the eye first, so the depth test spares shading what they hide: the
// ground's planes last, the layers laid over others before those (the eye is above them).
// The planes that cast shadows lead, so the sun's pass can take just them; returns how many.
std::size_t Renderer::SortPlanes() {
  auto& planes = instances_[0][static_cast<std::size_t>(MeshKind::Plane)];
  std::stable_sort(planes.begin(), planes.end(), [](const MeshInstance& a, const MeshInstance& b) {
    const bool castsA = PlaneCastsShadow(a), castsB = PlaneCastsShadow(b);
    return castsA != castsB ? castsA : a.model[13] > b.model[13];
  });
  return static_cast<std::size_t>(
      std::partition_point(planes.begin(), planes.end(), PlaneCastsShadow) - planes.begin());
}

void Renderer::DrawShadows(const Mat4& lightViewProjection, std::size_t planeCasters, int width,
                           int height) {
  const Frustum sunBox(lightViewProjection);
  depth_.Use();
  glUniformMatrix4fv(depthLightAt_, 1, GL_FALSE, lightViewProjection.data());
  // What stands still is drawn into the kept map only when it, the sun or the square changed.
  if (!shadowMap_.StillIsCurrent(lightViewProjection, still_.changes())) {
    shadowMap_.BeginStill();
    for (std::size_t kind = 0; kind < meshes_.size(); ++kind)
      if (castsShadow_[kind]) DrawStill(kind, sunBox, true);
    shadowMap_.EndStill(lightViewProjection, still_.changes());
  }
  shadowMap_.Begin();
  for (std::size_t kind = 0; kind < meshes_.size(); ++kind) {
    if (!castsShadow_[kind]) continue;
    KeepInside(instances_[0][kind],
               kind == static_cast<std::size_t>(MeshKind::Plane) ? planeCasters : kAll, sunBox,
               bounds_[kind], inPass_, Casting::Casters);
    if (inPass_.empty()) continue;
    meshes_[kind]->Upload(inPass_);
    lastDrawCalls_ += meshes_[kind]->Draw(batched_);
  }
  shadowMap_.End(width, height);
}

void Renderer::UseSceneProgram(World& world, const CameraPose& camera, const SceneLight& light,
                               Color fog, const Mat4& viewProjection,
                               const Mat4& lightViewProjection) {
  scene_.Use();
  const Color ambient = world.renderSettings().ambientColor();
  glUniform3f(sceneAt_.ambient, ambient.r, ambient.g, ambient.b);
  glUniform3f(sceneAt_.eye, camera.position.x, camera.position.y, camera.position.z);
  glUniform3f(sceneAt_.fog, fog.r, fog.g, fog.b);
  glUniform3f(sceneAt_.toLight, light.toLight.x, light.toLight.y, light.toLight.z);
  glUniform3f(sceneAt_.lightColor, light.color.r, light.color.g, light.color.b);
  glUniformMatrix4fv(sceneAt_.viewProjection, 1, GL_FALSE, viewProjection.data());
  glUniformMatrix4fv(sceneAt_.lightViewProjection, 1, GL_FALSE, lightViewProjection.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glUniform1i(sceneAt_.shadowMap, 0);
}

// The ground's planes last: everything else stands on them.
void Renderer::DrawSolids(const Frustum& inView, const CameraPose& camera) {
  const auto plane = static_cast<std::size_t>(MeshKind::Plane);
  for (std::size_t n = 0; n < meshes_.size(); ++n) {
    const std::size_t kind = n + 1 < meshes_.size() ? (n < plane ? n : n + 1) : plane;
    DrawStill(kind, inView, false);
    KeepInside(instances_[0][kind], kAll, inView, bounds_[kind], inPass_);
    if (inPass_.empty()) continue;
    // Planes keep their order: layers laid over others before those.
    if (kind != plane) SortNearFirst(inPass_, camera.position);
    meshes_[kind]->Upload(inPass_);
    lastDrawCalls_ += meshes_[kind]->Draw(batched_);
  }
}

void Renderer::DrawStill(std::size_t mesh, const Frustum& inside, bool casters) {
  still_.RunsInside(mesh, inside, casters, runs_);
  for (const StillInstances::Run& run : runs_)
    lastDrawCalls_ += meshes_[mesh]->DrawStill(run.first, run.count, batched_);
}

// See-through shapes last, blending over what is behind them.
void Renderer::DrawSeeThrough(const Frustum& inView) {
  scene_.Use();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (std::size_t kind = 0; kind < meshes_.size(); ++kind) {
    KeepInside(instances_[1][kind], kAll, inView, bounds_[kind], inPass_);
    if (inPass_.empty()) continue;
    meshes_[kind]->Upload(inPass_);
    lastDrawCalls_ += meshes_[kind]->Draw(batched_);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) {
  // RGBA is the one read format GL ES is bound to offer.
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(w * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(((h - 1 - y) * w + x) * 4), 3,
                  rgb.begin() + static_cast<std::ptrdiff_t>((y * w + x) * 3));
  return rgb;
}

}  // namespace furrow
