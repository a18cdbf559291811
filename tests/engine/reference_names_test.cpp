// A reference field is named by its type's table ("Type.field"), so that a MissingReference
// says which field of which script was not set.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "vehicle/driving_camera.h"

namespace furrow {
namespace {

class Holder : public Behaviour {
 public:
  static void Describe(TypeBuilder<Holder>& type) {
    type.Field("target", &Holder::target).Field("named", &Holder::named);
  }
  Ref<GameObject> target;
  Ref<GameObject> named{"Holder's own name"};
};
const TypeInfo& holderType = RegisterType<Holder>("TestReferenceHolder");

TEST(ReferenceNames, AnUnnamedFieldTakesItsQualifiedNameAndANamedOneKeepsItsOwn) {
  World world;
  Holder& holder = world.CreateObject("Holder").AddComponent<Holder>();
  EXPECT_EQ(holder.target.name(), "TestReferenceHolder.target");
  EXPECT_EQ(holder.named.name(), "Holder's own name");
  try {
    holder.target->SetActive(true);
    FAIL() << "an unset reference was used";
  } catch (const MissingReference& e) {
    EXPECT_NE(std::string(e.what()).find("TestReferenceHolder.target"), std::string::npos);
  }
  // The game's own scripts get theirs the same way.
  DrivingCamera& camera = world.CreateObject("Camera").AddComponent<DrivingCamera>();
  EXPECT_EQ(camera.target.name(), "DrivingCamera.target");
}

}  // namespace
}  // namespace furrow
