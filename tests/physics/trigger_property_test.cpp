/*
 * Checks the physics world's trigger calls against a brute-force model over random scenes. The
 * model keeps its own registration order and the pairs that touched in the last frame; after each
 * world frame it works out the calls afresh, and the two lists must match in text and order. It
 * cannot see activation by itself, so each new collider and each toggle has to be reported to it
 * at the moment it happens, or its order drifts from the world's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "engine/physics/physics_world.h"
#include "physics_support.h"

namespace furrow::physics_test {
namespace {

// Takes the nearest body, starting at the collider's own object and climbing the parents. A
// resting cell has none above it and gives null.
Rigidbody* BodyOf(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
  return nullptr;
}

// The events of a world worked out the slow way: every pair of active colliders, every frame.
class AllPairsReference {
 public:
  // A collider created on an active object.
  void Add(Collider& c) { order_.push_back(&c); }
  // After `changed` was switched on or off: forget colliders that went, add those that came
  // (in the order activation reaches them).
  void Sync(GameObject& changed) {
    // The order list is pruned first because the pair filter below asks Known(), which reads it.
    // Pairs dropped here never reach Expected(), which is how a deactivation ends a pair without
    // an exit.
    std::erase_if(order_, [](Collider* c) { return !c->isActiveAndEnabled(); });
    std::erase_if(pairs_, [this](const std::pair<Collider*, Collider*>& p) {
      return !Known(p.first) || !Known(p.second);
    });
    // Appends what became active, so a collider that comes back goes to the end of the order.
    // After a switch-off the visit stops at the inactive root and adds nothing.
    Visit(changed.transform());
  }

  // The calls the frame that just ran should have made.
  std::vector<std::string> Expected() {
    std::vector<std::pair<Collider*, Collider*>> now;
    for (std::size_t i = 0; i < order_.size(); ++i)
      for (std::size_t j = i + 1; j < order_.size(); ++j) {
        Collider* a = order_[i];
        Collider* b = order_[j];
        Rigidbody* ba = BodyOf(*a);
        Rigidbody* bb = BodyOf(*b);
        // A pair needs at least one trigger and at least one body. The case of two null bodies is
        // already ruled out when the last test runs, so that test catches colliders sharing one
        // body, such as the two parts of b1.
        if (!(a->isTrigger || b->isTrigger) || !(ba || bb) || ba == bb) continue;
        if (a->WorldShape().Overlaps(b->WorldShape())) now.emplace_back(a, b);
      }
    std::vector<std::string> calls;
    // Pairs are compared as ordered pairs. That works because the earlier registered collider is
    // always first, and one that loses its place in the order loses its pairs as well. Exits are
    // worked out before enters, as the world sends them.
    for (auto& p : pairs_)
      if (std::find(now.begin(), now.end(), p) == now.end()) Say(calls, p, "exit");
    for (auto& p : now)
      if (std::find(pairs_.begin(), pairs_.end(), p) == pairs_.end()) Say(calls, p, "enter");
    pairs_ = now;  // already in registration order
    return calls;
  }

 private:
  bool Known(Collider* c) const {
    return std::find(order_.begin(), order_.end(), c) != order_.end();
  }
  void Visit(Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    for (const auto& component : t.gameObject().components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && !Known(c)) order_.push_back(c);
    // A parent's colliders are added before those of its children, depth first.
    for (Transform* child : t.children()) Visit(*child);
  }
  static void Say(std::vector<std::string>& calls, const std::pair<Collider*, Collider*>& p,
                  const char* what) {
    // Keeps an object that holds both the collider and the body from being told twice. For cell s7
    // and part b0p1 the calls are "s7 enter b0p1", "b0p1 enter s7", "b0 enter s7".
    std::vector<GameObject*> told;
    auto tell = [&](GameObject* go, Collider* other) {
      if (!go || std::find(told.begin(), told.end(), go) != told.end()) return;
      told.push_back(go);
      calls.push_back(go->name() + " " + what + " " + other->gameObject().name());
    };
    Rigidbody* ba = BodyOf(*p.first);
    Rigidbody* bb = BodyOf(*p.second);
    tell(&p.first->gameObject(), p.second);
    tell(ba ? &ba->gameObject() : nullptr, p.second);
    tell(&p.second->gameObject(), p.first);
    tell(bb ? &bb->gameObject() : nullptr, p.first);
  }

  std::vector<Collider*> order_;
  std::vector<std::pair<Collider*, Collider*>> pairs_;
};

class TriggerProperty : public ::testing::TestWithParam<unsigned> {};

// Random frames of moves, activations and retagging of a few bodies among many resting cells.
TEST_P(TriggerProperty, EventsEqualTheAllPairsReference) {
  // All random choices draw from this one generator, so adding or moving a draw changes the whole
  // scene of a seed. The standard leaves the distributions' algorithms open, so a seed may give
  // another scene with another standard library.
  std::mt19937 rng(GetParam());
  auto uniform = [&rng](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  auto pick = [&rng](std::size_t n) {
    // Needs n of at least 1; zero would wrap round to the largest index.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };

  World world;
  // The model knows nothing of grid cells, so the calls must come out the same whichever size is
  // drawn.
  world.physics().SetGridCellSize(std::vector<float>{1.0f, 2.5f, 7.0f}[pick(3)]);
  std::vector<std::string> calls;
  auto record = [&calls](GameObject& go) { go.AddComponent<Recorder>().log = &calls; };
  AllPairsReference reference;
  auto addShape = [&](GameObject& go, float scale, bool trigger) {
    if (chance(0.6f))
      reference.Add(AddBox(
          go, {uniform(0.2f, 3) * scale, uniform(0.2f, 2), uniform(0.2f, 3) * scale}, trigger));
    else
      reference.Add(AddSphere(go, uniform(0.2f, 1.5f) * scale, trigger));
  };

  std::vector<GameObject*> fields, cells, bodies, parts;
  for (int f = 0; f < 2; ++f) fields.push_back(&world.CreateObject("f" + std::to_string(f)));
  for (int i = 0; i < 80; ++i) {
    // 0 and 1 choose a field as parent, 2 leaves the cell at the top level.
    std::size_t where = pick(3);
    GameObject& cell = world.CreateObject("s" + std::to_string(i),
                                          where < 2 ? &fields[where]->transform() : nullptr);
    cell.transform().SetPosition({uniform(-15, 15), uniform(-1, 1), uniform(-15, 15)});
    cell.transform().SetRotation(Quaternion::Euler(0, uniform(0, 360), 0));
    addShape(cell, 1.5f, chance(0.7f));
    record(cell);
    cells.push_back(&cell);
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& body = world.CreateObject("b" + std::to_string(i));
    body.AddComponent<Rigidbody>().isKinematic = chance(0.5f);
    // Gives the first body a collider on its own object, the case in which collider owner and body
    // owner are the same.
    if (i == 0) addShape(body, 1, false);
    record(body);
    for (int k = 0; k < 2; ++k) {
      GameObject& part =
          world.CreateObject("b" + std::to_string(i) + "p" + std::to_string(k), &body.transform());
      part.transform().SetLocalPosition({uniform(-1, 1), 0, uniform(-2, 2)});
      addShape(part, 1, chance(0.5f));
      record(part);
      parts.push_back(&part);
    }
    bodies.push_back(&body);
  }

  auto toggle = [&](GameObject* go) {
    go->SetActive(!go->activeSelf());
    // Reported at once, before another toggle can happen, so that the model's order follows the
    // order of activations.
    reference.Sync(*go);
  };
  std::size_t events = 0;
  for (int frame = 0; frame < 600; ++frame) {
    for (GameObject* body : bodies) {
      Transform& t = body->transform();
      Rigidbody& rb = *body->GetComponent<Rigidbody>();
      if (chance(0.5f)) {
        Vector3 p = t.position() + Vector3{uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f)};
        // Keeps the bodies near the cells, which are scattered between -15 and 15; otherwise they
        // could wander off and events would dry up.
        t.SetPosition({std::clamp(p.x, -16.0f, 16.0f), 0, std::clamp(p.z, -16.0f, 16.0f)});
      }
      if (chance(0.1f)) t.SetRotation(Quaternion::Euler(0, uniform(0, 360), 0));
      if (chance(0.2f)) rb.velocity = {uniform(-20, 20), 0, uniform(-20, 20)};
      if (chance(0.05f)) rb.isKinematic = !rb.isKinematic;
    }
    if (chance(0.04f)) toggle(cells[pick(cells.size())]);
    if (chance(0.03f)) toggle(bodies[pick(bodies.size())]);
    if (chance(0.03f)) toggle(parts[pick(parts.size())]);
    if (chance(0.01f)) toggle(fields[pick(fields.size())]);
    if (chance(0.03f))
      cells[pick(cells.size())]->transform().SetPosition({uniform(-15, 15), 0, uniform(-15, 15)});
    if (chance(0.01f))
      fields[pick(fields.size())]->transform().SetPositionAndRotation(
          {uniform(-3, 3), 0, uniform(-3, 3)}, Quaternion::Euler(0, uniform(0, 360), 0));
    if (chance(0.02f)) {
      Collider* c = cells[pick(cells.size())]->GetComponent<Collider>();
      // Not reported to the model, which reads the flag afresh: a pair that stops counting this
      // way does get an exit, unlike one ended by deactivation.
      c->isTrigger = !c->isTrigger;
    }

    calls.clear();
    world.RunFrame();
    // Has to follow RunFrame(), because the model reads the positions and shapes that the frame
    // left behind. The assertion stops at the first difference, as later frames would build on it.
    std::vector<std::string> expected = reference.Expected();
    ASSERT_EQ(Join(calls, "\n"), Join(expected, "\n"))
        << "seed " << GetParam() << ", frame " << frame;
    events += calls.size();
  }
  // Two empty lists match as well, so without this a scene in which nothing ever met would pass.
  EXPECT_GT(events, 200u);  // the frames did exercise the rules
}

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerProperty, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace furrow::physics_test
