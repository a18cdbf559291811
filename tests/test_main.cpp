// The test programs' entry point: the game's component types are registered before any test
// loads a scene, as the game itself does.
#include <gtest/gtest.h>

#include "app/register_types.h"

int main(int argc, char** argv) {
  furrow::RegisterAllTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
