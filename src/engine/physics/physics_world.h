#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_shape.h"

namespace furrow {

class Collider;
class PhysicsBroadPhase;
struct SlideMove;
struct SlideResult;
class Rigidbody;
class Transform;
class World;

// Rigid bodies, colliders and trigger events of one world.
//
// A collider takes part while its object is active in the hierarchy. Its attached rigid body
// is the Rigidbody on its own object or on the nearest ancestor; colliders without one are
// static and live in a grid, which the colliders of bodies query each step.
//
// Trigger pairs: only pairs where at least one collider is a trigger and at least one side has
// a rigid body (and the two do not share one) produce events.
//
// Solid (non-trigger) static colliders block the solid colliders of non-kinematic bodies as
// the step moves them: the body is pushed back out on the ground plane and slides along the
// solid, its velocity becoming what it really moved. Kinematic bodies and bodies placed by
// setting their transform are never blocked; the colliders of two bodies do not push each
// other.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Runs each body's beforeStep (in body registration order), moves every non-kinematic body
  // by its velocity (after drag), then delivers the trigger events of this step.
  //
  // Event order: every exit, then every enter; within each, pairs in order of the colliders'
  // registration (the earlier-registered collider of a pair first, then by the other). One
  // event reaches, in this order, the first collider's object, its rigid body's object, the
  // second collider's object, its rigid body's object (each object once), and on each object
  // every Behaviour in component order, enabled or not. A pair that ends while events are
  // being delivered (a side deactivated or destroyed by a callback) gets no further calls. A
  // pair that stops counting while both sides stay (trigger flag cleared, rigid body removed)
  // ends with an exit, as if it had stopped overlapping.
  void Step(float deltaTime);

  // Colliders (triggers included) that contain the point / overlap the box or sphere, in
  // registration order.
  std::vector<Collider*> OverlapPoint(Vector3 point);
  std::vector<Collider*> OverlapBox(Vector3 centre, Vector3 halfExtents,
                                    Quaternion rotation = Quaternion::Identity());
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius);
  // Whether OverlapSphere would list a solid (non-trigger) collider that is not `ignored`'s:
  // asked every frame, so no list is made and the first settles it.
  bool AnySolidInSphere(Vector3 centre, float radius, const Rigidbody* ignored = nullptr);
  bool AnySolidInBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation,
                     const Rigidbody* ignored = nullptr);

  // Delivers one enter (or exit) for the pair now, to the same objects as a step would, without
  // changing which pairs the physics world sees overlapping (scenario scripts). Logged and
  // ignored when either collider is not taking part.
  void SimulateTrigger(Collider& a, Collider& b, bool enter);

  // Side of the static grid's squares in world units (default 4); rebuilds the grid.
  void SetGridCellSize(float size);
  std::size_t colliderCount() const { return colliderCount_; }

  // Plumbing for Collider, Rigidbody and Transform.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // From destructors: drop without touching the (possibly gone) transforms.
  void Forget(Collider& collider);
  void Forget(Rigidbody& body);
  void OnParentChanged(Transform& transform);
  void OnWatchedPoseChanged(Transform& transform);
  // The shape of a collider changed (centre, size, radius set from code).
  void OnShapeChanged(Collider& collider);

 private:
  struct Record {
    Collider* collider = nullptr;
    PhysicsShape shape;
    bool moving = false;
    bool dirty = false;
  };
  struct Pair {
    std::uint64_t first = 0, second = 0;  // registration serials, first < second
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool operator<(const Pair& o) const {
      return first != o.first ? first < o.first : second < o.second;
    }
    bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
  };

  void Integrate(float deltaTime);
  SlideResult SlideAmongSolids(Rigidbody& body, const SlideMove& wish);
  void RefreshResting();
  void FindPairs(std::vector<Pair>& out);
  struct Event;
  bool Live(const Event& event) const;
  void Deliver(const Event& event);
  void ResolveAttachments(Transform& subtree);
  void Reclassify(Collider& collider);
  void MakeResting(Record& record);
  void MakeMoving(Record& record);
  void DropPairs(std::uint64_t serial);
  void Drop(Collider& collider, bool transformAlive);
  // Which resting colliders a query's test is put to: all in the grid's squares, or only
  // those whose bounds meet the area's (for a test that refuses the others).
  enum class Asked { All, MeetingBoundsOnly };
  bool AnySolidIn(const PhysicsShape& area, const Rigidbody* ignored);
  template <class F>
  std::vector<Collider*> Query(const PhysicsShape& area, Asked asked, F&& test);

  World& world_;
  std::vector<Rigidbody*> bodies_;  // in registration order
  std::vector<Record> records_;     // by Collider::slot_
  std::vector<int> freeSlots_;
  std::vector<int> moving_;                         // slots of colliders with a body, by serial
  std::unordered_map<int, OverlapTester> testers_;  // by slot of the collider with a body
  std::vector<int> dirty_;                          // resting slots whose place must be refreshed
  std::uint64_t nextSerial_ = 1;
  std::size_t colliderCount_ = 0;
  std::vector<Pair> pairs_;  // overlapping event pairs after the last step, sorted
  std::vector<Pair> scratch_;
  std::vector<Pair> lastFound_;  // pairs_ as the last step found them, before sorting
  std::vector<std::pair<std::uint64_t, Collider*>> queryFound_;  // scratch of Query
  std::vector<PhysicsShape> bodyShapes_, solidShapes_;           // scratch of SlideAmongSolids
  std::unique_ptr<PhysicsBroadPhase> broadPhase_;
};

}  // namespace furrow
