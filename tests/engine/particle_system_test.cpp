/*
 * Loads a small scene from text and checks how many particles its two systems hold, and how they
 * move, after a known stretch of time. Time passes in two ways: RunFrames drives the whole world
 * at 1/60 s a frame, while Step advances one system directly by a chosen amount. Expected counts
 * follow from rate times time, limited by lifetime and by the pool. The fixture turns particle
 * drawing on first, since world frames step no particles without it. The repeat test builds a
 * fresh world for each run instead of using the fixture.
 */
#include "engine/visual/particle_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/visual/render_settings.h"

namespace furrow {
namespace {

// The world's default clock steps 1/60 s a frame.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "Tool", "components": [{"type": "ParticleSystem", "rate": 30, "lifetime": 0.5,
     "maxParticles": 100, "startSpeed": 3, "spread": 40, "box": [2, 0, 1],
     "color": "#80604080"}]},
  {"name": "Wheel", "components": [{"type": "ParticleSystem", "rate": 60, "lifetime": 10,
     "maxParticles": 8, "onlyWhileMoving": true, "minSpeed": 1}]}]})";

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    world.renderSettings().SetParticlesDrawn(true);
    SceneLoader loader(world.contentDir());
    SceneBuilder(world).BuildScene(*loader.ReadSceneText(kScene, "particles.json"));
    tool = world.Find("/Tool")->GetComponent<ParticleSystem>();
    wheel = world.Find("/Wheel")->GetComponent<ParticleSystem>();
  }
  std::size_t ToolCount() const { return tool->particles().size(); }

  World world;
  ParticleSystem* tool = nullptr;
  ParticleSystem* wheel = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesExpireAfterTheirLifetime) {
  world.RunFrames(12);  // 0.2 s at 30 a second
  EXPECT_EQ(ToolCount(), 6u);
  world.RunFrames(48);  // 1 s: only the last 0.5 s are alive
  EXPECT_EQ(ToolCount(), 15u);
  for (const ParticleSystem::Particle& p : tool->particles()) EXPECT_LT(p.age, 0.5f);

  // Sprites fade from the colour's own alpha towards nothing as they age.
  std::vector<ParticleSystem::Sprite> sprites = tool->Sprites();
  // Guards front() and back() below. The comparison expects the oldest particle first, and the
  // bound of 128/255 is the final 80 (hex) of the scene's colour.
  ASSERT_EQ(sprites.size(), ToolCount());
  EXPECT_LT(sprites.front().color.a, sprites.back().color.a);
  EXPECT_LE(sprites.back().color.a, 128.0f / 255.0f);
  EXPECT_GT(sprites.back().color.a, 0.0f);
}

TEST_F(ParticleSystemTest, TheObjectPlacesAndTurnsTheEmissionAndGravityPullsDown) {
  world.Find("/Tool")->transform().SetPosition({10, 0, 0});
  tool->gravity = 0;
  // 0.1 s at 30 a second gives 3 particles. With gravity off they keep their start speed of 3; cos
  // 40° is about 0.766, so the upward part is at least 2.298, above the 2.28 checked.
  tool->Step(0.1f);
  ASSERT_EQ(ToolCount(), 3u);
  for (const ParticleSystem::Particle& p : tool->particles()) {
    EXPECT_NEAR(p.position.x, 10, 1.0f);  // within the box, around the object
    EXPECT_NEAR(p.velocity.Length(), 3, 1e-4f);
    EXPECT_GT(p.velocity.y, 3 * 0.76f);  // within 40 degrees of up
  }
  // Read before gravity acts, which takes 10 * 0.1 = 1 off. No particle reaches its 0.5 s lifetime
  // in these two steps, so the first one is still the same.
  float rising = tool->particles().front().velocity.y;
  tool->gravity = 10;
  tool->Step(0.1f);
  EXPECT_NEAR(tool->particles().front().velocity.y, rising - 1, 1e-4f);
}

TEST_F(ParticleSystemTest, AnInactiveObjectOrDisabledSystemEmitsNothingAndDropsItsParticles) {
  world.RunFrames(6);
  ASSERT_GT(ToolCount(), 0u);
  world.Find("/Tool")->SetActive(false);
  // Read before another frame runs, so deactivating has to drop the particles at once.
  EXPECT_EQ(ToolCount(), 0u);
  world.RunFrames(30);
  EXPECT_EQ(ToolCount(), 0u);

  world.Find("/Tool")->SetActive(true);
  tool->SetEnabled(false);
  world.RunFrames(30);
  EXPECT_EQ(ToolCount(), 0u);
  tool->SetEnabled(true);
  world.RunFrames(6);
  // 0.1 s gives 3 again: the 30 disabled frames must leave no backlog.
  EXPECT_EQ(ToolCount(), 3u);
}

TEST_F(ParticleSystemTest, OnlyWhileMovingEmitsWhenTheObjectMovesAndThePoolStaysBounded) {
  world.RunFrames(30);
  EXPECT_TRUE(wheel->particles().empty());  // standing still

  Transform& t = world.Find("/Wheel")->transform();
  for (int frame = 0; frame < 60; ++frame) {
    t.SetPosition({0, 0, 0.05f * static_cast<float>(frame)});  // 3 units a second
    world.RunFrame();
  }
  EXPECT_EQ(wheel->particles().size(), 8u);  // 60 due, the pool holds 8

  wheel->minSpeed = 4;  // now too slow
  for (int frame = 0; frame < 30; ++frame) world.RunFrame();
  EXPECT_EQ(wheel->particles().size(), 8u);
}

// Headless, nothing draws them: the frames leave the systems as they were.
TEST_F(ParticleSystemTest, WithoutAFrontEndDrawingThemNothingIsStepped) {
  world.renderSettings().SetParticlesDrawn(false);
  world.RunFrames(30);
  EXPECT_EQ(ToolCount(), 0u);
  world.renderSettings().SetParticlesDrawn(true);
  world.RunFrames(6);
  EXPECT_EQ(ToolCount(), 3u);
}

TEST(ParticleSystemRepeat, TheSameSceneGivesTheSameParticles) {
  auto run = [] {
    World world;
    world.renderSettings().SetParticlesDrawn(true);
    SceneLoader loader(world.contentDir());
    SceneBuilder(world).BuildScene(*loader.ReadSceneText(kScene, "particles.json"));
    world.RunFrames(40);
    std::vector<float> out;
    for (const auto& p : world.Find("/Tool")->GetComponent<ParticleSystem>()->particles()) {
      out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.velocity.x});
    }
    return out;
  };
  std::vector<float> first = run();
  // Two empty results would compare equal and prove nothing. The floats are then compared exactly,
  // without a tolerance.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace furrow
