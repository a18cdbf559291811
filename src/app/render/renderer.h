#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frontend/ui_cover.h"
#include "app/render/drawn_tree.h"
#include "app/render/gl_program.h"
#include "app/render/instanced_mesh.h"
#include "app/render/model_file.h"
#include "app/render/particle_pass.h"
#include "app/render/pose_interpolation.h"
#include "app/render/scene_camera.h"
#include "app/render/scene_target.h"
#include "app/render/shadow_map.h"
#include "app/render/shape_meshes.h"
#include "app/render/still_instances.h"

namespace furrow {

class Frustum;
class GameObject;
class Light;
class World;

// The pass that draws the 3D scene in the current context: every active object with a visual
// (its shape, or the model it names from the world's content/models, read on first use), lit by the
// scene's directional light with its shadows, over a sky gradient, far things fading into the sky.
// The copies of each shape are drawn together, solid ones first, so a frame's draw calls do not
// grow with the objects; what stands still stays on the GPU between frames (DrawnTree), so a
// frame's work on the calling thread does not grow with them either.
class Renderer : private InstanceMaker {
 public:
  enum class Shadows { On, Off };

  // Needs a current context; throws GlProgramError when its shader cannot be built.
  // `batched` false draws each object with a call of its own, for comparing. `samples` is the
  // scene's multisampling as --msaa asks it, nothing for auto (SceneTarget).
  explicit Renderer(bool batched = true, Shadows shadows = Shadows::On,
                    std::optional<int> samples = std::nullopt);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Into the bound framebuffer, resolved from a multisampled one and left bound. The pixels
  // in `covered` are left unshaded: the interface paints over them opaquely (OpaqueCover).
  // With `poses`, things are drawn where they are between the last two steps.
  void DrawScene(World& world, const CameraPose& camera, int width, int height,
                 const std::vector<PixelRect>& covered = {},
                 const PoseInterpolation* poses = nullptr);
  // The frame drawn so far, RGB, rows top to bottom.
  std::vector<std::uint8_t> ReadPixels(int width, int height);
  // Draw calls of the last DrawScene.
  int lastDrawCalls() const { return lastDrawCalls_; }
  // The drawn things of the last DrawScene kept on the GPU, and those made that frame.
  std::size_t lastStill() const { return tree_.stillCount(); }
  std::size_t lastMoving() const { return tree_.movingCount(); }
  // Samples a pixel the scene is drawn with; 0 when not multisampled.
  int samples() const { return target_.samples(); }
  // The field's stages in the colour-blind-safe palette (FieldPalette); set before the first
  // frame, as the models keep the colours they were loaded with.
  void UseColourBlindSafeField(bool on) {
    if (on != colourBlindSafe_) tree_.MakeAllAgain();  // the still copies keep the old colours
    colourBlindSafe_ = on;
  }

 private:
  struct SceneLight {
    Vector3 toLight = Vector3{0.3f, 1, -0.5f}.Normalized();
    Color color{1, 1, 1, 1};
    bool found = false;
  };
  struct LoadedPart {
    std::size_t mesh;
    ModelPart part;  // its motion and pivot; the vertices are on the GPU
  };
  struct LoadedModel {
    std::vector<LoadedPart> parts;
    float repeat = 0;
  };

  // The steps of DrawScene, in order.
  std::size_t SortPlanes();
  void DrawShadows(const Mat4& lightViewProjection, std::size_t planeCasters, int width,
                   int height);
  void UseSceneProgram(World& world, const CameraPose& camera, const SceneLight& light, Color fog,
                       const Mat4& viewProjection, const Mat4& lightViewProjection);
  void DrawSolids(const Frustum& inView, const CameraPose& camera);
  // The still copies of `mesh` in tiles that may lie inside (only the casters for the sun).
  void DrawStill(std::size_t mesh, const Frustum& inside, bool casters);
  void DrawSeeThrough(const Frustum& inView);
  void DrawSky(const CameraPose& camera, float aspect, Color horizon, Color zenith);
  static void MarkCovered(const std::vector<PixelRect>& covered);
  std::size_t AddMesh(const std::vector<float>& vertices, bool castsShadow);
  const LoadedModel* FindModel(const std::string& contentDir, const std::string& name);
  static SceneLight LightOf(const Light* sun);
  // InstanceMaker: the copies of the frame's world.
  bool Make(GameObject& object, const PoseInterpolation* poses,
            std::vector<MadeInstance>& into) override;
  bool CastsShadow(const MadeInstance& made) const override;
  const MeshBounds& BoundsOf(std::size_t mesh) const override { return bounds_[mesh]; }

  bool batched_;
  Shadows shadows_;
  GlProgram scene_, depth_, sky_;
  struct SceneLocations {
    int viewProjection, lightViewProjection, toLight, lightColor, ambient, eye, fog, shadowMap;
  } sceneAt_;
  int depthLightAt_;
  struct SkyLocations {
    int forward, right, up, tanHalf, horizon, zenith;
  } skyAt_;
  ShadowMap shadowMap_;
  SceneTarget target_;  // multisampled or not; resolved before the interface is drawn
  unsigned skyVao_ = 0;
  // The unit shapes (by MeshKind), then the models' parts as they are first drawn.
  std::vector<std::unique_ptr<InstancedMesh>> meshes_;
  std::vector<MeshBounds> bounds_;                                      // by mesh
  std::vector<bool> castsShadow_;                                       // by mesh
  std::unordered_map<std::string, std::optional<LoadedModel>> models_;  // empty: unreadable
  bool colourBlindSafe_ = false;
  ParticlePass particles_;  // drawn last, blended over everything
  DrawnTree tree_;
  StillInstances still_;
  std::string frameContentDir_;  // the world's, for the models read while its tree is walked
  float frameSeconds_ = 0;       // the world's time, for the moving parts
  // This frame's copies of the moving things by mesh, opaque [0] and see-through [1]; kept to
  // reuse the memory.
  std::array<std::vector<std::vector<MeshInstance>>, 2> instances_;
  std::vector<MadeInstance> made_;
  std::vector<MeshInstance> inPass_;  // the copies of one mesh a pass can see
  std::vector<StillInstances::Run> runs_;
  int lastDrawCalls_ = 0;
};

}  // namespace furrow
