#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace furrow {
namespace {

class Tool : public Behaviour {
 public:
  static void Describe(TypeBuilder<Tool>&) {}
};
class Plough : public Tool {
 public:
  static void Describe(TypeBuilder<Plough>&) {}
};
class Sprayer : public Tool {};  // never registered
const TypeInfo& toolType = RegisterType<Tool>("LookupTestTool");
const TypeInfo& ploughType = RegisterType<Plough>("LookupTestPlough");

// The lookup answers as dynamic_cast over the components in order would, whether the types
// are registered or not, asked again (answers are kept per type) and on objects whose
// components come in another order.
TEST(ComponentLookup, FindsTheFirstComponentOfTheTypeOrDerivedFromIt) {
  World world;
  GameObject& a = world.CreateObject("A");
  Tool& tool = a.AddComponent<Tool>();
  Sprayer& sprayer = a.AddComponent<Sprayer>();
  Plough& plough = a.AddComponent<Plough>();
  BoxCollider& box = a.AddComponent<BoxCollider>();

  GameObject& b = world.CreateObject("B");
  Plough& bPlough = b.AddComponent<Plough>();
  Tool& bTool = b.AddComponent<Tool>();

  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a.GetComponent<Tool>(), &tool);
    EXPECT_EQ(a.GetComponent<Plough>(), &plough);
    EXPECT_EQ(a.GetComponent<Sprayer>(), &sprayer);
    EXPECT_EQ(a.GetComponent<Collider>(), &box);
    EXPECT_EQ(a.GetComponent<Behaviour>(), &tool);
    EXPECT_EQ(a.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(a.GetComponents<Tool>(), (std::vector<Tool*>{&tool, &sprayer, &plough}));
    EXPECT_EQ(a.GetComponents<Plough>(), (std::vector<Plough*>{&plough}));

    EXPECT_EQ(b.GetComponent<Tool>(), &bPlough);
    EXPECT_EQ(b.GetComponent<Plough>(), &bPlough);
    EXPECT_EQ(b.GetComponent<Sprayer>(), nullptr);
    EXPECT_EQ(b.GetComponents<Tool>(), (std::vector<Tool*>{&bPlough, &bTool}));
  }
}

// The kept answers are keyed by the component's registered type, so it must be its own.
TEST(ComponentLookup, AComponentGivenAnotherTypeThanItsOwnIsRefused) {
  World world;
  GameObject& go = world.CreateObject("A");
  EXPECT_THROW(go.AddComponent(std::make_unique<Plough>(), &toolType), std::logic_error);
  EXPECT_EQ(go.GetComponent<Tool>(), nullptr);
  Component& plough = go.AddComponent(std::make_unique<Plough>(), &ploughType);
  EXPECT_EQ(go.GetComponent<Tool>(), &plough);
}

}  // namespace
}  // namespace furrow
