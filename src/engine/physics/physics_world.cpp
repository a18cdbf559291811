/*
 * Keeps the colliders of one world in two groups and turns their overlaps into enter and exit
 * events. A collider without a registered body rests in the grid and is measured again once marked
 * dirty; one with a body sits in moving_, sorted by serial, and is measured whenever a step or
 * query needs it. Slots are reused and serials are not, so pairs and events go by serial. A step
 * runs beforeStep, slides the bodies, refreshes resting shapes, finds pairs and delivers what
 * differs from the step before. Callbacks may change registration meanwhile, so events hold
 * handles that are checked before each call.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_broad_phase.h"
#include "engine/physics/physics_slide.h"
#include "engine/physics/rigidbody.h"

namespace furrow {

namespace {
constexpr float kDefaultGridCellSize = 4.0f;

// A null body on one side differs from a real one on the other, so the last test refuses only two
// colliders sharing a body; two without any have already failed the middle test.
bool EventPair(const Collider& a, const Collider& b) {
  return (a.isTrigger || b.isTrigger) && (a.attachedRigidbody() || b.attachedRigidbody()) &&
         a.attachedRigidbody() != b.attachedRigidbody();
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), broadPhase_(std::make_unique<PhysicsBroadPhase>(kDefaultGridCellSize)) {}

PhysicsWorld::~PhysicsWorld() {
  // The world clears its objects first; anything left only loses its link to us.
  for (Record& r : records_)
    if (r.collider) {
      r.collider->physics_ = nullptr;
      r.collider->serial_ = 0;
      r.collider->slot_ = -1;
    }
  // A body that outlives this world must find physics_ null, or its destructor would call Forget
  // on a world that is gone.
  for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

void PhysicsWorld::SetGridCellSize(float size) { broadPhase_->SetCellSize(size); }

// --- registration -------------------------------------------------------------------------

namespace {
// Climbs from the collider's own object to the root and takes the first registered body, so a
// disabled one is passed over for one further up. The check comes in as a function because
// physics_ is private to Rigidbody, which befriends PhysicsWorld but not this free function.
Rigidbody* FindBody(const Collider& c, const PhysicsWorld* physics,
                    bool (*registered)(const Rigidbody&, const PhysicsWorld*)) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get());
          body && registered(*body, physics))
        return body;
  return nullptr;
}
}  // namespace

void PhysicsWorld::Register(Collider& c) {
  if (c.physics_) return;
  c.physics_ = this;
  // Serials only grow: they give registration order, and a collider that leaves and returns counts
  // as a new one.
  c.serial_ = nextSerial_++;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(records_.size());
    records_.emplace_back();
  }
  c.slot_ = slot;
  ++colliderCount_;
  // Taken only after emplace_back, which may move the records and would leave an earlier reference
  // dangling.
  Record& r = records_[static_cast<std::size_t>(slot)];
  r = Record{};
  r.collider = &c;
  c.attached_ =
      FindBody(c, this, [](const Rigidbody& b, const PhysicsWorld* p) { return b.physics_ == p; });
  if (c.attached_)
    MakeMoving(r);
  else
    MakeResting(r);
}

// The pose watcher added here is matched by one RemovePoseWatcher when the collider leaves the
// grid, in Drop or Reclassify, unless the transform may already be gone.
void PhysicsWorld::MakeResting(Record& r) {
  r.moving = false;
  r.dirty = false;
  r.shape = r.collider->WorldShape();
  broadPhase_->Insert(r.collider->slot_, r.shape.boundsMin, r.shape.boundsMax);
  r.collider->transform().AddPoseWatcher();
}

void PhysicsWorld::MakeMoving(Record& r) {
  r.moving = true;
  r.dirty = false;
  std::uint64_t serial = r.collider->serial_;
  // A reclassified collider can be older than some already listed, so it is placed by serial
  // rather than appended: with serials 2, 5 and 9 listed, serial 4 goes in before 5.
  auto at =
      std::lower_bound(moving_.begin(), moving_.end(), serial, [this](int slot, std::uint64_t s) {
        return records_[static_cast<std::size_t>(slot)].collider->serial_ < s;
      });
  moving_.insert(at, r.collider->slot_);
}

// The slot and serial are needed to clear the lists, so they are reset last. The tester goes too,
// because the next collider to get this slot would otherwise inherit it.
void PhysicsWorld::Drop(Collider& c, bool transformAlive) {
  if (c.physics_ != this) return;
  Record& r = records_[static_cast<std::size_t>(c.slot_)];
  if (r.moving) {
    std::erase(moving_, c.slot_);
    testers_.erase(c.slot_);
  } else {
    broadPhase_->Remove(c.slot_);
    if (transformAlive) c.transform().RemovePoseWatcher();
  }
  DropPairs(c.serial_);
  r = Record{};
  freeSlots_.push_back(c.slot_);
  --colliderCount_;
  c.physics_ = nullptr;
  c.attached_ = nullptr;
  c.serial_ = 0;
  c.slot_ = -1;
}

void PhysicsWorld::Unregister(Collider& c) { Drop(c, true); }
void PhysicsWorld::Forget(Collider& c) { Drop(c, false); }

// Erasing the pairs from both lists means a collider that leaves gets no exit event at the next
// step, and lastFound_ keeps naming the same pairs as pairs_, which the early return in Step
// relies on. Erasing also leaves pairs_ sorted.
void PhysicsWorld::DropPairs(std::uint64_t serial) {
  auto names = [serial](const Pair& p) { return p.first == serial || p.second == serial; };
  std::erase_if(pairs_, names);
  std::erase_if(lastFound_, names);
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (body.physics_) return;
  body.physics_ = this;
  bodies_.push_back(&body);
  // Needs physics_ set already, since FindBody accepts registered bodies only.
  ResolveAttachments(body.transform());
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  if (body.physics_ != this) return;
  // Cleared before the attachments are resolved, so that the colliders below pass this body over
  // and attach to one further up or come to rest.
  body.physics_ = nullptr;
  std::erase(bodies_, &body);
  ResolveAttachments(body.transform());
}

void PhysicsWorld::Forget(Rigidbody& body) {
  if (body.physics_ != this) return;
  body.physics_ = nullptr;
  std::erase(bodies_, &body);
  // The colliders are dropped outright instead of being attached anew, which would mean walking
  // transforms. Drop empties a record in place and never shrinks records_, so the loop stays
  // valid.
  for (Record& r : records_)
    if (r.collider && r.collider->attached_ == &body) Drop(*r.collider, false);
}

// Visits the whole subtree, including what lies below a nested body; colliders there find that
// nearer body again and Reclassify leaves them as they are.
void PhysicsWorld::ResolveAttachments(Transform& root) {
  if (colliderCount_ == 0) return;
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& component : t->gameObject().components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->physics_ == this)
        Reclassify(*c);
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

void PhysicsWorld::Reclassify(Collider& c) {
  Rigidbody* body =
      FindBody(c, this, [](const Rigidbody& b, const PhysicsWorld* p) { return b.physics_ == p; });
  if (body == c.attached_) return;
  Record& r = records_[static_cast<std::size_t>(c.slot_)];
  c.attached_ = body;
  // Passing from one body to another changes only attached_; the collider stays in moving_ and
  // keeps its tester.
  if (r.moving == (body != nullptr)) return;
  if (r.moving) {
    std::erase(moving_, c.slot_);
    testers_.erase(c.slot_);
    MakeResting(r);
  } else {
    broadPhase_->Remove(c.slot_);
    c.transform().RemovePoseWatcher();
    MakeMoving(r);
  }
}

void PhysicsWorld::OnParentChanged(Transform& transform) { ResolveAttachments(transform); }

void PhysicsWorld::OnWatchedPoseChanged(Transform& transform) {
  for (const auto& component : transform.gameObject().components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->physics_ == this)
      OnShapeChanged(*c);
}

void PhysicsWorld::OnShapeChanged(Collider& c) {
  if (c.physics_ != this) return;
  Record& r = records_[static_cast<std::size_t>(c.slot_)];
  // A moving collider is measured afresh at each use, and a dirty one is already queued, so many
  // changes between two refreshes cost one grid update.
  if (r.moving || r.dirty) return;
  r.dirty = true;
  dirty_.push_back(c.slot_);
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::Integrate(float dt) {
  // Goes by index because a beforeStep may register a body and make bodies_ reallocate; a body
  // added this way still gets its own call in this loop.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* body = bodies_[i];
    if (body->beforeStep) world_.Guarded(body, "beforeStep", [&] { body->beforeStep(dt); });
  }
  // Written so that NaN returns as well as zero and negative values; the velocity is divided by dt
  // further down.
  if (!(dt > 0)) return;
  // Solids that moved in beforeStep block from where they are now.
  RefreshResting();
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic) continue;
    float drag = std::max(body->drag, 0.0f);
    float angularDrag = std::max(body->angularDrag, 0.0f);
    // The factor stays above 0 and at most 1, so drag slows a body but never turns it round: drag
    // 100 at dt 0.02 gives 1 / 3, where 1 - drag * dt would give -1. Negative drag was raised to 0
    // above, which keeps the divisor from reaching zero.
    body->velocity = body->velocity * (1.0f / (1.0f + drag * dt));
    body->angularVelocity = body->angularVelocity * (1.0f / (1.0f + angularDrag * dt));
    bool moves = body->velocity.SqrLength() > 0;
    float spin = body->angularVelocity.Length();
    if (!moves && !(spin > 0)) continue;
    Transform& t = body->transform();
    SlideMove wish{t.position(), body->velocity * dt, body->angularVelocity, spin * dt * kRadToDeg};
    SlideResult done = SlideAmongSolids(*body, wish);
    // A body wishing to go (3, 0, 4) at dt 0.5 asks for (1.5, 0, 2); if a wall leaves (0, 0, 2),
    // its velocity becomes (0, 0, 4) and it stops pressing into the wall at the next step. The
    // angular velocity is kept.
    if (done.touched) body->velocity = done.translation / dt;
    if (done.translation.SqrLength() > 0) t.SetPosition(t.position() + done.translation);
    if (done.spinDegrees != 0)
      t.SetRotation(Quaternion::AngleAxis(done.spinDegrees, body->angularVelocity) * t.rotation());
  }
}

SlideResult PhysicsWorld::SlideAmongSolids(Rigidbody& body, const SlideMove& wish) {
  SlideResult untouched{wish.translation, wish.spinDegrees, false};
  bodyShapes_.clear();
  for (int slot : moving_) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    // Triggers neither block nor get blocked, so a body with nothing but triggers makes its full
    // move.
    if (r.collider->attached_ == &body && !r.collider->isTrigger)
      bodyShapes_.push_back(r.collider->WorldShape());
  }
  if (bodyShapes_.empty()) return untouched;
  // Everything the shapes could reach this step.
  Vector3 lo = bodyShapes_[0].boundsMin, hi = bodyShapes_[0].boundsMax;
  for (const PhysicsShape& s : bodyShapes_) {
    lo = {std::min(lo.x, s.boundsMin.x), std::min(lo.y, s.boundsMin.y),
          std::min(lo.z, s.boundsMin.z)};
    hi = {std::max(hi.x, s.boundsMax.x), std::max(hi.y, s.boundsMax.y),
          std::max(hi.z, s.boundsMax.z)};
  }
  // Growing the box by the farthest travel on every side covers turning as well as moving: x from
  // 0 to 2 with a reach of 0.5 asks the grid for -0.5 to 2.5. The grid holds resting colliders
  // only, so other bodies do not block.
  float reach = SweepLength(bodyShapes_, wish);
  PhysicsShape reachable;
  reachable.boundsMin = lo - Vector3{reach, reach, reach};
  reachable.boundsMax = hi + Vector3{reach, reach, reach};
  solidShapes_.clear();
  broadPhase_->QueryMeeting(reachable.boundsMin, reachable.boundsMax, [&](int slot) {
    const Record& s = records_[static_cast<std::size_t>(slot)];
    if (!s.collider->isTrigger) solidShapes_.push_back(s.shape);
  });
  if (solidShapes_.empty()) return untouched;
  return Slide(bodyShapes_, wish, solidShapes_);
}

void PhysicsWorld::RefreshResting() {
  for (int slot : dirty_) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    // A queued slot may since have been emptied, given to another collider or moved to a body. One
    // queued twice is refreshed once, as the first visit clears the flag.
    if (!r.collider || r.moving || !r.dirty) continue;
    r.dirty = false;
    r.shape = r.collider->WorldShape();
    broadPhase_->Move(slot, r.shape.boundsMin, r.shape.boundsMax);
  }
  dirty_.clear();
}

void PhysicsWorld::FindPairs(std::vector<Pair>& out) {
  // All moving shapes are measured before any test, because the loop below compares each with
  // those later in the list.
  for (int slot : moving_) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    r.shape = r.collider->WorldShape();
  }
  auto add = [&out](Collider& x, Collider& y) {
    if (x.serial_ < y.serial_)
      out.push_back(Pair{x.serial_, y.serial_, &x, &y});
    else
      out.push_back(Pair{y.serial_, x.serial_, &y, &x});
  };
  for (std::size_t i = 0; i < moving_.size(); ++i) {
    Record& a = records_[static_cast<std::size_t>(moving_[i])];
    // Kept from the last step: a body driving straight keeps its turn and size.
    OverlapTester& tester = testers_[moving_[i]];
    tester.SetShape(a.shape);
    // What the grid holds is at rest, without a body, and `a` has one: EventPair comes down
    // to either being a trigger, and a trigger tool over a field never looks at the cells'.
    const bool trigger = a.collider->isTrigger;
    broadPhase_->QueryMeeting(a.shape.boundsMin, a.shape.boundsMax, [&](int slot) {
      Record& s = records_[static_cast<std::size_t>(slot)];
      if ((trigger || s.collider->isTrigger) && tester.Overlaps(s.shape))
        add(*a.collider, *s.collider);
    });
    // Starting after i tests each pair of moving colliders once and never a collider with itself.
    for (std::size_t j = i + 1; j < moving_.size(); ++j) {
      Record& b = records_[static_cast<std::size_t>(moving_[j])];
      if (EventPair(*a.collider, *b.collider) && tester.Overlaps(b.shape))
        add(*a.collider, *b.collider);
    }
  }
}

// The serials tell a collider that was disabled and enabled again from the one the event was made
// for: the handle would still find it, but under a new serial.
struct PhysicsWorld::Event {
  Ref<Collider> a, b;
  std::uint64_t serialA = 0, serialB = 0;
  bool enter = false;
};

bool PhysicsWorld::Live(const Event& e) const {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  return a && b && a->physics_ == this && b->physics_ == this && a->serial_ == e.serialA &&
         b->serial_ == e.serialB;
}

void PhysicsWorld::Deliver(const Event& e) {
  if (!Live(e)) return;
  Collider& a = *e.a.Get();
  Collider& b = *e.b.Get();
  struct Target {
    Ref<GameObject> object;
    Collider* other;
  };
  std::vector<Target> targets;
  auto add = [&targets](GameObject* object, Collider* other) {
    if (!object) return;
    // A collider on its body's own object would add that object twice; the first entry stands, so
    // it is told once.
    for (const Target& t : targets)
      if (t.object.Get() == object) return;
    targets.push_back(Target{Ref<GameObject>(object), other});
  };
  add(&a.gameObject(), &b);
  add(a.attachedRigidbody() ? &a.attachedRigidbody()->gameObject() : nullptr, &b);
  add(&b.gameObject(), &a);
  add(b.attachedRigidbody() ? &b.attachedRigidbody()->gameObject() : nullptr, &a);

  std::string_view method = e.enter ? "OnTriggerEnter" : "OnTriggerExit";
  std::vector<Ref<Behaviour>> behaviours;
  for (const Target& t : targets) {
    GameObject* object = t.object.Get();
    if (!object) continue;
    // Handles are gathered before the first call, since a callback may add or destroy components
    // of the object being told.
    behaviours.clear();
    for (Behaviour* behaviour : object->GetComponents<Behaviour>())
      behaviours.emplace_back(behaviour);
    for (const Ref<Behaviour>& ref : behaviours) {
      // A callback may end the pair (deactivate or destroy a side): nothing more is said.
      if (!Live(e)) return;
      Behaviour* behaviour = ref.Get();
      if (!behaviour) continue;
      Collider& other = *t.other;
      world_.Guarded(behaviour, method, [&] {
        if (e.enter)
          behaviour->OnTriggerEnter(other);
        else
          behaviour->OnTriggerExit(other);
      });
    }
  }
}

void PhysicsWorld::Step(float deltaTime) {
  Integrate(deltaTime);
  // Still needed after Integrate, which returns before its own refresh when dt is not above zero.
  RefreshResting();
  scratch_.clear();
  FindPairs(scratch_);
  // Found as the last step found them, in the same order: nothing entered or left.
  if (scratch_ == lastFound_) return;
  // Copied before sorting, since the comparison above is made in the order of finding. A mere
  // change of that order gets past it, but then yields no exits or enters below.
  lastFound_ = scratch_;
  std::sort(scratch_.begin(), scratch_.end());

  std::vector<Pair> exits, enters;
  // Both lists must be sorted here. With (1,4) and (2,3) before and (1,4) and (2,5) now, (2,3)
  // exits and (2,5) enters.
  std::set_difference(pairs_.begin(), pairs_.end(), scratch_.begin(), scratch_.end(),
                      std::back_inserter(exits));
  std::set_difference(scratch_.begin(), scratch_.end(), pairs_.begin(), pairs_.end(),
                      std::back_inserter(enters));
  // Done before any delivery, so that a callback removing a collider clears its pairs from the
  // current list.
  pairs_.swap(scratch_);
  if (exits.empty() && enters.empty()) return;

  // Handles first: a callback may destroy what a later event names.
  std::vector<Event> events;
  events.reserve(exits.size() + enters.size());
  // The pointers of an ended pair are still good here, because Drop takes a leaving collider's
  // pairs out of pairs_.
  for (const Pair& p : exits)
    events.push_back(Event{Ref<Collider>(p.a), Ref<Collider>(p.b), p.first, p.second, false});
  for (const Pair& p : enters)
    events.push_back(Event{Ref<Collider>(p.a), Ref<Collider>(p.b), p.first, p.second, true});
  for (const Event& e : events) Deliver(e);
}

void PhysicsWorld::SimulateTrigger(Collider& a, Collider& b, bool enter) {
  if (a.physics_ != this || b.physics_ != this || &a == &b) {
    Log::Error("PhysicsWorld.SimulateTrigger: " + a.gameObject().Path() + " and " +
               b.gameObject().Path() + " are not two active colliders; no event");
    return;
  }
  // Ordered by serial as in FindPairs, so the objects are told in the same order as in a step,
  // however the caller names the two.
  Collider& first = a.serial_ < b.serial_ ? a : b;
  Collider& second = a.serial_ < b.serial_ ? b : a;
  Deliver(
      Event{Ref<Collider>(&first), Ref<Collider>(&second), first.serial_, second.serial_, enter});
}

// --- queries ------------------------------------------------------------------------------

template <class F>
std::vector<Collider*> PhysicsWorld::Query(const PhysicsShape& area, Asked asked, F&& test) {
  RefreshResting();
  std::vector<std::pair<std::uint64_t, Collider*>>& found = queryFound_;
  found.clear();
  auto visit = [&](int slot) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    if (test(r.shape)) found.emplace_back(r.collider->serial_, r.collider);
  };
  if (asked == Asked::MeetingBoundsOnly)
    broadPhase_->QueryMeeting(area.boundsMin, area.boundsMax, visit);
  else
    broadPhase_->Query(area.boundsMin, area.boundsMax, visit);
  for (int slot : moving_) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    r.shape = r.collider->WorldShape();
    if (test(r.shape)) found.emplace_back(r.collider->serial_, r.collider);
  }
  // Grid visits and moving colliders come mixed; serials are unique, so sorting restores
  // registration order and never compares the pointers.
  std::sort(found.begin(), found.end());
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (auto& [serial, collider] : found) out.push_back(collider);
  return out;
}

// The sphere of radius 0 only picks the grid squares; Contains alone decides, without a bounds
// check first.
std::vector<Collider*> PhysicsWorld::OverlapPoint(Vector3 point) {
  PhysicsShape area = PhysicsShape::Sphere(point, 0);
  return Query(area, Asked::All, [point](const PhysicsShape& s) { return s.Contains(point); });
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 centre, Vector3 halfExtents,
                                                Quaternion rotation) {
  PhysicsShape area = PhysicsShape::Box(centre, halfExtents, rotation);
  return Query(area, Asked::MeetingBoundsOnly,
               [&area](const PhysicsShape& s) { return s.Overlaps(area); });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius) {
  PhysicsShape area = PhysicsShape::Sphere(centre, radius);
  return Query(area, Asked::MeetingBoundsOnly,
               [&area](const PhysicsShape& s) { return s.Overlaps(area); });
}

bool PhysicsWorld::AnySolidInSphere(Vector3 centre, float radius, const Rigidbody* ignored) {
  return AnySolidIn(PhysicsShape::Sphere(centre, radius), ignored);
}

bool PhysicsWorld::AnySolidInBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation,
                                 const Rigidbody* ignored) {
  return AnySolidIn(PhysicsShape::Box(centre, halfExtents, rotation), ignored);
}

bool PhysicsWorld::AnySolidIn(const PhysicsShape& area, const Rigidbody* ignored) {
  // The flag and body are read before the shape is tested: most colliders about are triggers.
  auto counts = [ignored](const Collider& c) {
    // Without the null check, a null `ignored` would equal the null attached_ of every resting
    // collider and hide them all.
    return !c.isTrigger && (!ignored || c.attached_ != ignored);
  };
  // Moving colliders go first, so a hit among them saves both the refresh and the grid search.
  for (int slot : moving_) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    if (!counts(*r.collider)) continue;
    r.shape = r.collider->WorldShape();
    if (r.shape.Overlaps(area)) return true;
  }
  RefreshResting();
  return broadPhase_->AnyMeeting(area.boundsMin, area.boundsMax, [&](int slot) {
    const Record& r = records_[static_cast<std::size_t>(slot)];
    return counts(*r.collider) && r.shape.Overlaps(area);
  });
}

}  // namespace furrow
