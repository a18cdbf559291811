#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/render/still_instances.h"

namespace furrow {

class GameObject;
class Light;
class PoseInterpolation;
class Transform;
class World;

// One copy an object is drawn as, and whether it blends over what is behind it.
struct MadeInstance {
  std::size_t mesh;
  MeshInstance instance;
  bool seeThrough;
};

// Makes the copies an object with a visual is drawn as (the renderer's meshes and models).
class InstanceMaker {
 public:
  virtual ~InstanceMaker() = default;
  // Appends the object's copies, at its pose between the steps when `poses` is given. Returns
  // whether they stay as they are for as long as the object does not move (no moving parts,
  // nothing see-through).
  virtual bool Make(GameObject& object, const PoseInterpolation* poses,
                    std::vector<MadeInstance>& into) = 0;
  // Whether the sun's pass draws the copy.
  virtual bool CastsShadow(const MadeInstance& made) const = 0;
  virtual const MeshBounds& BoundsOf(std::size_t mesh) const = 0;
};

// What the renderer keeps of the world's tree between frames, so a frame walks only what has
// changed: a node for each active object it has seen, with the subtree's stamp
// (GameObject::treeChanges) it was walked at, so an unchanged subtree is not walked again.
// A drawn object standing still keeps its copies among the still ones (StillInstances); one
// that moves, or has moving parts, is made again each frame until it has stood still a while.
class DrawnTree {
 public:
  // Frames without a pose change before a moving thing's copies are kept as still ones.
  static constexpr int kStillFrames = 30;

  DrawnTree();
  ~DrawnTree();
  DrawnTree(const DrawnTree&) = delete;
  DrawnTree& operator=(const DrawnTree&) = delete;

  // Brings what is kept up to date with `world` (another world than the last: starts again)
  // and appends this frame's copies of the moving things to `moving`.
  void Update(World& world, StillInstances& still, InstanceMaker& maker,
              const PoseInterpolation* poses, std::vector<MadeInstance>& moving);
  // The next Update walks and makes everything again, as for another world: what things are
  // drawn as has changed (the field's palette).
  void MakeAllAgain() { world_ = nullptr; }
  // The first enabled directional light of those kept, or null.
  const Light* Sun() const;
  std::size_t stillCount() const { return still_.size(); }
  std::size_t movingCount() const { return moving_.size(); }

 private:
  struct Node;
  enum class State { Undrawn, Still, Moving };
  struct Walk {
    StillInstances& still;
    InstanceMaker& maker;
  };
  void Visit(GameObject& object, Node& node, Walk& walk);
  void VisitChildren(const std::vector<GameObject*>& children, Node& node, Walk& walk);
  void Drop(Node& node, Walk& walk);
  void MakeStill(Node& node, Walk& walk);
  void LeaveStill(Node& node);
  static void Leave(Node& node, std::vector<Node*>& list);
  static void Join(Node& node, std::vector<Node*>& list);

  // A still thing's transform and its pose's count of changes, side by side, so a frame's
  // look for what has moved reads little more than the counts.
  struct Watched {
    const Transform* transform;
    std::uint32_t poseChanges;
    Node* node;
  };

  const World* world_ = nullptr;
  std::unique_ptr<Node> roots_;
  std::vector<Watched> still_;
  std::vector<Node*> moving_, lights_;
  std::vector<MadeInstance> made_;  // kept to reuse the memory
  std::vector<GameObject*> children_;
};

}  // namespace furrow
