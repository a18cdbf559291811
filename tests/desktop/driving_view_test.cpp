// What the driving camera shows, drawn as the renderer draws it, against what the interface
// lays over the view: the vehicle and the ground ahead it drives to stay where no banner, bar,
// badge or control covers them, in both views and on every screen shape the game is laid out
// for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frontend/ad_screen.h"
#include "app/frontend/canvas_fit.h"
#include "app/frontend/ui_clip.h"
#include "app/render/render_math.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "gameplay/game_manger_level_scene.h"
#include "platform/ads/banner_view.h"

namespace furrow {
namespace {

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 1440, 1080}};

// What lies over the view while driving, whether or not it shows at this moment: the guide,
// the field-work bar and its label, the badges and buttons, every control of every touch mode.
const char* const kOverTheView[] = {
    "/Canvas/LevelBadge", "/Canvas/CoinsBadge", "/Canvas/PauseButton",  "/Canvas/SettingsButton",
    "/Canvas/ViewButton", "/Canvas/Guide",      "/Canvas/PloughingBar", "/DrivingControls"};

constexpr float kFenceHeight = 1.2f;  // metres, as the levels' fences stand

struct Covered {
  std::string what;
  UiRect rect;  // window pixels
};

void Gather(const GameObject& object, const CanvasFit& fit, std::vector<Covered>& out) {
  // A canvas spans the screen: its controls cover, not the canvas itself.
  if (object.rect && !object.GetComponent<Canvas>()) {
    const UiRect& r = *object.rect;
    out.push_back({object.Path(),
                   {fit.offsetX() + r.x * fit.scale(), fit.offsetY() + r.y * fit.scale(),
                    r.width * fit.scale(), r.height * fit.scale()}});
  }
  for (const Transform* child : object.transform().children())
    Gather(child->gameObject(), fit, out);
}

struct Sight {
  std::string what;
  Vector3 at;
};

class DrivingView : public level_test::LevelScene, public ::testing::WithParamInterface<int> {};

TEST_P(DrivingView, TheVehicleAndTheGroundAheadStayClearOfWhatLiesOverTheView) {
  StartPlaying(GetParam());
  world.RunFrames(3);
  const Transform& vehicle = Vehicle().transform();
  const Collider* body = nullptr;
  for (const Collider* c : Vehicle().GetComponents<Collider>())
    if (!c->isTrigger) body = c;
  ASSERT_NE(body, nullptr);
  const PhysicsShape box = body->WorldShape();

  std::vector<Sight> sights;
  for (int corner = 0; corner < 8; ++corner)
    sights.push_back({"the vehicle's corner " + std::to_string(corner),
                      {corner & 1 ? box.boundsMax.x : box.boundsMin.x,
                       corner & 2 ? box.boundsMax.y : box.boundsMin.y,
                       corner & 4 ? box.boundsMax.z : box.boundsMin.z}});
  Vector3 forward = vehicle.forward();
  forward.y = 0;
  forward = forward.Normalized();
  const Vector3 ground{vehicle.position().x, box.boundsMin.y, vehicle.position().z};
  for (float metres : {6.0f, 12.0f, 20.0f, 30.0f})
    for (float degrees : {-20.0f, 0.0f, 20.0f}) {
      char what[64];
      std::snprintf(what, sizeof what, "the ground %.0f m ahead, %.0f degrees off", metres,
                    degrees);
      sights.push_back({what, ground + (Quaternion::Euler(0, degrees, 0) * forward) * metres});
    }

  DrivingCamera& camera = Camera();
  for (const bool high : {false, true}) {
    camera.highView = high;
    camera.Follow();
    const CameraPose pose{camera.transform().position(), camera.transform().rotation()};
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(high ? "high view, " : "view behind, ") + shape.name);
      const CanvasFit fit(shape.width, shape.height);
      std::vector<Covered> covered;
      for (const char* path : kOverTheView) Gather(Object(path), fit, covered);
      const AdScreen screen = AdScreen::OfWindow(shape.width, shape.height);
      const UiRect banner = screen.ToCanvas(
          BannerView::Layout(kStandardBanner, AdPosition::TopCenter, screen.width, screen.height));
      covered.push_back(
          {"the top banner",
           {fit.offsetX() + banner.x * fit.scale(), fit.offsetY() + banner.y * fit.scale(),
            banner.width * fit.scale(), banner.height * fit.scale()}});

      const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
      const Mat4 seen = Multiply(Perspective(kViewFovYDegrees, aspect, 0.3f, 1000), View(pose));
      auto onScreen = [&](Vector3 p, float& px, float& py) {
        const float w = seen[3] * p.x + seen[7] * p.y + seen[11] * p.z + seen[15];
        if (w <= 0) return false;
        const float x = (seen[0] * p.x + seen[4] * p.y + seen[8] * p.z + seen[12]) / w;
        const float y = (seen[1] * p.x + seen[5] * p.y + seen[9] * p.z + seen[13]) / w;
        px = (x + 1) / 2 * static_cast<float>(shape.width);
        py = (1 - y) / 2 * static_cast<float>(shape.height);
        return true;
      };
      // A fence just ahead, two lengths of the vehicle on, shows over the vehicle: its top
      // stands above the vehicle's roof.
      float roof = static_cast<float>(shape.height), px = 0, py = 0;
      for (std::size_t corner = 0; corner < 8; ++corner)
        if (onScreen(sights[corner].at, px, py)) roof = std::min(roof, py);
      const Vector3 fence =
          ground + forward * (box.halfExtents.z * 5) + Vector3{0, kFenceHeight, 0};
      ASSERT_TRUE(onScreen(fence, px, py));
      EXPECT_LT(py, roof) << "a fence just ahead is hidden behind the vehicle";
      for (const Sight& sight : sights) {
        ASSERT_TRUE(onScreen(sight.at, px, py)) << sight.what << " is behind the camera";
        EXPECT_TRUE(px > 0 && px < static_cast<float>(shape.width) && py > 0 &&
                    py < static_cast<float>(shape.height))
            << sight.what << " is off the screen at " << px << ", " << py;
        for (const Covered& c : covered)
          EXPECT_FALSE(UiRectContains(c.rect, px, py))
              << sight.what << " lies under " << c.what << " at " << px << ", " << py;
      }
    }
  }
}

// Level 01 drives a tractor, level 12 the harvester with the camera the level sets for it.
INSTANTIATE_TEST_SUITE_P(Levels, DrivingView, ::testing::Values(0, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace furrow
