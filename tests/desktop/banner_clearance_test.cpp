/*
 * Lays out a small canvas around a simulated large banner at the bottom left and checks which
 * buttons and labels BannerClearance reports as too close, on three screen shapes. The fixture
 * makes the network current, builds the scene and loads the banner; the tests then change what is
 * shown and check again.
 */
#include "app/frontend/banner_clearance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "desktop_support.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow::desktop_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// With its margin the large banner's corner reaches 616 across and 564 down at 16:9, 406
// across at 19.5:9, and 821 across and 572 down at 4:3.
class BannerClearanceTest : public ::testing::Test {
 protected:
  // At 16:9 one dp is 2 canvas units, so the 300 x 250 banner with its 8 dp margin reaches 308 * 2
  // = 616 across and starts at 1080 - 258 * 2 = 564 down. Near is inside on all three shapes;
  // Wide, from 700 across, only at 4:3, where the corner reaches 821; Clear, from 900, on none.
  void SetUp() override {
    AdNetwork::SetCurrent(network);
    LoadInto(world, R"([
      {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}],
       "children": [
        {"name": "Near", "rect": [40, 560, 200, 100], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Wide", "rect": [700, 800, 300, 100], "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [
          {"name": "Label", "rect": [700, 800, 300, 100], "components": [{"type": "Text", "text": "WIDE"}]}]},
        {"name": "Clear", "rect": [900, 800, 300, 100], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Popup", "active": false, "rect": [0, 0, 1920, 1080],
         "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}],
         "children": [
          {"name": "Okay", "rect": [1000, 400, 300, 100], "components": [{"type": "Image"}, {"type": "Button"}]}]}]}])");
    banner = BannerView::Create(ad_units::kLargeBanner, kMediumRectangle, AdPosition::BottomLeft);
    banner->Load({});
    network->Pump(1);
  }
  // Clears the current network so that later tests do not meet this one after its shutdown.
  void TearDown() override {
    network->Shutdown();
    AdNetwork::SetCurrent(nullptr);
  }

  std::shared_ptr<SimulatedAdNetwork> network = std::make_shared<SimulatedAdNetwork>();
  World world;
  std::shared_ptr<BannerView> banner;
};

TEST_F(BannerClearanceTest, NamesTheScreenTheElementTheBannerAndTheShape) {
  // A hidden banner yields no faults, so this keeps a failed load from looking like a fault in the
  // check.
  ASSERT_TRUE(banner->IsVisible());
  std::vector<std::string> faults = BannerClearance::Check(world, *network);
  EXPECT_THAT(faults,
              ElementsAre(HasSubstr("the button /Canvas/Near lies within 8 dp of the 300 x 250 "
                                    "banner at the bottom left at 16:9 (960 x 540 dp)"),
                          HasSubstr("/Canvas/Near lies within 8 dp of the 300 x 250 banner at "
                                    "the bottom left at 19.5:9 (1170 x 540 dp)"),
                          HasSubstr("/Canvas/Near lies within 8 dp of the 300 x 250 banner at "
                                    "the bottom left at 4:3 (720 x 540 dp)"),
                          HasSubstr("the button /Canvas/Wide lies within 8 dp of the 300 x 250 "
                                    "banner at the bottom left at 4:3"),
                          HasSubstr("the label /Canvas/Wide/Label lies within 8 dp of the 300 x "
                                    "250 banner at the bottom left at 4:3")));
}

// The popup's own button starts at 1000 across, clear of the corner, so the list is empty while it
// is open. It is closed again before the banner is hidden, or the second empty list would prove
// nothing about hiding.
TEST_F(BannerClearanceTest, NothingCountsBehindAPopupOrWhileTheBannerIsHidden) {
  world.Find("/Canvas/Popup")->SetActive(true);
  EXPECT_THAT(BannerClearance::Check(world, *network), IsEmpty()) << "the popup keeps the taps";
  world.Find("/Canvas/Popup")->SetActive(false);
  banner->Hide();
  EXPECT_THAT(BannerClearance::Check(world, *network), IsEmpty());
}

// Two looks at an unchanged screen must leave the same list as a single Check, five faults and not
// ten.
TEST_F(BannerClearanceTest, AWatchKeepsEachFaultOnce) {
  BannerClearance watch;
  watch.Look(world, *network);
  watch.Look(world, *network);
  EXPECT_EQ(watch.faults(), BannerClearance::Check(world, *network));
}

}  // namespace
}  // namespace furrow::desktop_test
