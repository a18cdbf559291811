/*
 * Keeps a tree of nodes that mirrors the world's active objects, so that a frame need only redo
 * what changed. Update first matches nodes to objects where the change stamps differ, then sorts
 * the drawn nodes between two lists: still ones, whose copies stay in StillInstances, and moving
 * ones, whose copies are made anew for the caller. A change of pose sends a node to the moving
 * list, and enough unchanged frames send it back if it can stand still. Nodes holding a light are
 * listed too, for Sun.
 */
#include "app/render/drawn_tree.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/visual/light.h"

namespace furrow {

// The lists hold plain pointers to nodes, so one that goes away while the tree lives on must first
// leave them through Drop.
struct DrawnTree::Node {
  // Held, so no later object can take its address; the object is read only while the stamps
  // say it is there.
  std::shared_ptr<LifeControl> life;
  GameObject* object = nullptr;
  std::uint64_t stamp = 0;
  State state = State::Undrawn;
  std::uint32_t poseChanges = 0;
  int stillFrames = 0;
  bool canStandStill = false;
  std::size_t index = 0;  // in still_ or moving_
  const Light* light = nullptr;
  std::vector<StillInstances::Placed> placed;  // while still
  std::vector<std::unique_ptr<Node>> children;
};

DrawnTree::DrawnTree() : roots_(std::make_unique<Node>()) {}
DrawnTree::~DrawnTree() = default;

void DrawnTree::Join(Node& node, std::vector<Node*>& list) {
  node.index = list.size();
  list.push_back(&node);
}

void DrawnTree::LeaveStill(Node& node) {
  // The last entry fills the gap and takes over its index: leaving slot 1 of 4 moves the entry of
  // slot 3 there. This also holds when the node is itself the last.
  const Watched last = still_.back();
  still_[node.index] = last;
  last.node->index = node.index;
  still_.pop_back();
}

void DrawnTree::Leave(Node& node, std::vector<Node*>& list) {
  Node* last = list.back();
  list[node.index] = last;
  last->index = node.index;
  list.pop_back();
}

// Its copies made once, exactly where it stands, and kept with the still ones.
void DrawnTree::MakeStill(Node& node, Walk& walk) {
  made_.clear();
  walk.maker.Make(*node.object, nullptr, made_);
  node.placed.clear();
  for (const MadeInstance& m : made_)
    node.placed.push_back(walk.still.Add(&node, m.mesh, m.instance, walk.maker.BoundsOf(m.mesh),
                                         walk.maker.CastsShadow(m)));
  node.state = State::Still;
  node.index = still_.size();
  // The count must be that of the pose just copied, since Update takes a difference as movement;
  // both callers set it beforehand.
  still_.push_back({&node.object->transform(), node.poseChanges, &node});
}

// Forgets the node and its subtree; their objects may be gone, so none is read.
void DrawnTree::Drop(Node& node, Walk& walk) {
  for (auto& child : node.children) Drop(*child, walk);
  node.children.clear();
  if (node.state == State::Still) {
    walk.still.Remove(&node, node.placed);
    node.placed.clear();
    LeaveStill(node);
  } else if (node.state == State::Moving) {
    Leave(node, moving_);
  }
  node.state = State::Undrawn;
  if (node.light) std::erase(lights_, &node);
  node.light = nullptr;
}

void DrawnTree::Visit(GameObject& object, Node& node, Walk& walk) {
  const bool fresh = node.life != object.life();
  // An equal stamp skips the whole subtree, not just this object.
  if (!fresh && node.stamp == object.treeChanges()) return;
  if (fresh) node.life = object.life();
  node.object = &object;
  node.stamp = object.treeChanges();
  // Its components may have changed: the light it holds.
  const Light* light = object.GetComponent<Light>();
  if (light != node.light) {
    if (node.light) std::erase(lights_, &node);
    if (light) lights_.push_back(&node);
    node.light = light;
  }
  if (fresh && object.visual) {
    made_.clear();
    node.canStandStill = walk.maker.Make(object, nullptr, made_);
    node.poseChanges = object.transform().poseChanges();
    node.stillFrames = 0;
    if (node.canStandStill) {
      MakeStill(node, walk);
    } else {
      node.state = State::Moving;
      Join(node, moving_);
    }
  }
  const auto& children = object.transform().children();
  std::vector<GameObject*> listed;
  listed.reserve(children.size());
  for (Transform* child : children) listed.push_back(&child->gameObject());
  VisitChildren(listed, node, walk);
}

// The children's nodes matched to the objects: most often in the same order, one taken out or
// put in; otherwise looked up.
void DrawnTree::VisitChildren(const std::vector<GameObject*>& children, Node& node, Walk& walk) {
  // Only the owning pointers move here, so the node addresses kept in the lists stay good.
  std::vector<std::unique_ptr<Node>> old = std::move(node.children);
  node.children.clear();
  std::unordered_map<const LifeControl*, std::size_t> where;
  std::size_t next = 0;
  auto take = [&](const GameObject* object) -> std::unique_ptr<Node> {
    const LifeControl* life = object->life().get();
    // Looks at two slots: with B gone from A B C, C is found one past the expected place. A new
    // object matches neither and leaves next where it was.
    for (std::size_t k = next; k < old.size() && k < next + 2; ++k)
      if (old[k] && old[k]->life.get() == life) {
        next = k + 1;
        return std::move(old[k]);
      }
    if (where.empty())
      for (std::size_t k = 0; k < old.size(); ++k)
        if (old[k]) where.emplace(old[k]->life.get(), k);
    auto found = where.find(life);
    // The map is filled at the first miss, and the quick search may have taken a node since.
    if (found == where.end() || !old[found->second]) return nullptr;
    return std::move(old[found->second]);
  };
  for (GameObject* child : children) {
    // A child skipped here gets no node, so its old one is dropped below and it starts fresh if it
    // returns.
    if (!child->activeInHierarchy() || child->destroyRequested()) continue;
    std::unique_ptr<Node> n = take(child);
    if (!n) n = std::make_unique<Node>();
    Visit(*child, *n, walk);
    node.children.push_back(std::move(n));
  }
  for (auto& gone : old)
    if (gone) Drop(*gone, walk);
}

void DrawnTree::Update(World& world, StillInstances& still, InstanceMaker& maker,
                       const PoseInterpolation* poses, std::vector<MadeInstance>& moving) {
  Walk walk{still, maker};
  if (world_ != &world) {
    Drop(*roots_, walk);
    roots_ = std::make_unique<Node>();
    world_ = &world;
  }
  // Done before the loops below, which read objects through pointers kept from earlier frames.
  if (roots_->stamp != world.treeChanges()) {
    roots_->stamp = world.treeChanges();
    VisitChildren(world.roots(), *roots_, walk);
  }
  // What has moved is made each frame from now on.
  for (std::size_t i = still_.size(); i-- > 0;) {
    const std::uint32_t changes = still_[i].transform->poseChanges();
    if (changes == still_[i].poseChanges) continue;
    Node& node = *still_[i].node;
    still.Remove(&node, node.placed);
    node.placed.clear();
    // The walk runs backwards, so the entry that fills this slot has already been checked.
    LeaveStill(node);
    node.state = State::Moving;
    node.poseChanges = changes;
    node.stillFrames = 0;
    Join(node, moving_);
  }
  for (std::size_t i = moving_.size(); i-- > 0;) {
    Node& node = *moving_[i];
    const std::uint32_t changes = node.object->transform().poseChanges();
    node.stillFrames = changes == node.poseChanges ? node.stillFrames + 1 : 0;
    node.poseChanges = changes;
    if (node.canStandStill && node.stillFrames >= kStillFrames) {
      Leave(node, moving_);
      MakeStill(node, walk);
      // Its kept copies draw it from here, so nothing is added to moving.
      continue;
    }
    walk.maker.Make(*node.object, poses, moving);
  }
}

const Light* DrawnTree::Sun() const {
  // A light's enabled flag and type are read at each call, and the first match in list order wins.
  for (const Node* node : lights_)
    if (node->light->enabled() && node->light->lightType == LightType::Directional)
      return node->light;
  return nullptr;
}

}  // namespace furrow
