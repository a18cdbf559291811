#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace furrow {
namespace {

// farm -> field -> cell, and a barn beside the farm; the cell's child starts inactive.
struct Farm {
  Farm() {
    farm = &world.CreateObject("farm");
    field = &world.CreateObject("field", &farm->transform());
    cell = &world.CreateObject("cell", &field->transform());
    ploughed = &world.CreateObject("ploughed", &cell->transform());
    ploughed->SetActive(false);
    barn = &world.CreateObject("barn");
  }
  World world;
  GameObject *farm, *field, *cell, *ploughed, *barn;
};

struct TreeChange {
  std::string name;
  std::function<void(Farm&)> apply;
  bool barnToo = false;  // the change reaches the barn's subtree as well
};

// What a reader of the tree (the renderer) must see again: the stamps of the subtree changed
// and of every object above it, and the world's; not those beside it.
TEST(TreeChanges, EachChangeOfTheTreeStampsItsObjectsAncestorsAndWorld) {
  const std::vector<TreeChange> changes = {
      {"a child activated", [](Farm& f) { f.ploughed->SetActive(true); }},
      {"an object deactivated", [](Farm& f) { f.cell->SetActive(false); }},
      {"a child made", [](Farm& f) { f.world.CreateObject("stone", &f.cell->transform()); }},
      {"a child destroyed", [](Farm& f) { f.world.Destroy(*f.ploughed); }},
      {"a component added", [](Farm& f) { f.cell->AddComponent<BoxCollider>(); }},
      {"a component destroyed",
       [](Farm& f) { f.world.Destroy(f.cell->AddComponent<BoxCollider>()); }},
      {"a child taken from another parent",
       [](Farm& f) {
         f.world.CreateObject("cart", &f.barn->transform())
             .transform()
             .SetParent(&f.cell->transform());
       },
       true},
  };
  for (const TreeChange& change : changes) {
    Farm f;
    const std::uint64_t world = f.world.treeChanges(), farm = f.farm->treeChanges(),
                        field = f.field->treeChanges(), cell = f.cell->treeChanges(),
                        barn = f.barn->treeChanges();
    change.apply(f);
    EXPECT_NE(f.world.treeChanges(), world) << change.name;
    EXPECT_NE(f.farm->treeChanges(), farm) << change.name;
    EXPECT_NE(f.field->treeChanges(), field) << change.name;
    EXPECT_NE(f.cell->treeChanges(), cell) << change.name;
    EXPECT_EQ(f.barn->treeChanges() != barn, change.barnToo) << change.name;
  }
}

TEST(TreeChanges, PosesAndLooksLeaveTheStampsAsTheyWere) {
  Farm f;
  const std::uint64_t world = f.world.treeChanges(), farm = f.farm->treeChanges();
  f.farm->transform().SetPosition({3, 0, 1});
  f.cell->transform().SetLocalScale({2, 1, 2});
  f.ploughed->SetActive(false);  // as it was
  EXPECT_EQ(f.world.treeChanges(), world);
  EXPECT_EQ(f.farm->treeChanges(), farm);
}

// A stamp is never one an earlier world held, so a reader given another world at the same
// address sees it as changed.
TEST(TreeChanges, AWorldMadeAfterAnotherHasStampsOfItsOwn) {
  std::uint64_t first = 0;
  {
    World world;
    first = world.treeChanges();
  }
  World second;
  EXPECT_NE(second.treeChanges(), first);
}

}  // namespace
}  // namespace furrow
