/*
 * Drives the four banner placements of the ads manager through a table of member pointers, so one
 * loop body covers their request, show, hide and destroy methods. Start() creates the manager,
 * which makes its requests at once; the test network then records the calls and reports the
 * visible banners, while the captured log shows which failures were reported. TakeCalls() hands
 * over the calls made since it was last used, so a test drains it before the step it measures.
 * Scripts that make the network throw are set before Start(), because the views are created there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads_manager_fixture.h"
#include "platform/ads/banner_view.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ties a placement's four methods to the unit, size and position the network should report. Rows
// that share a unit id produce identical call records, so those records alone cannot tell which
// placement acted.
struct Placement {
  const char* name;
  void (AdsManger::*request)();
  void (AdsManger::*show)();
  void (AdsManger::*hide)();
  void (AdsManger::*destroy)();
  const char* unit;
  furrow::AdSize size;
  furrow::AdPosition position;
  bool showLogsMissingView;  // the other two end silently
  // Searched for in the error log when the view is missing, so it has to match the field name the
  // manager logs.
  const char* viewField;
};

// The method names are no guide to the place: the second top-left banner is shown by
// Small_Banner_Show_Left_Bottom, and the Right_Bottom methods put theirs at the bottom left.
const Placement kPlacements[] = {
    {"centre-top small", &AdsManger::Small_Banner_Req_Center_Top,
     &AdsManger::Small_Banner_Show_Center_Top, &AdsManger::Small_Banner_Hide_Center_Top,
     &AdsManger::Small_Banner_Destroy_Center_Top, "furrow-banner-001", furrow::kStandardBanner,
     furrow::AdPosition::TopCenter, false, "AdsManger.Small_Banner_View_Center_Top"},
    {"top-left small", &AdsManger::TopLeftBannerRequest, &AdsManger::ShowTopLeftBanner,
     &AdsManger::HideTopLeftBanner, &AdsManger::DestroyTopLeftBanner, "furrow-banner-001",
     furrow::kStandardBanner, furrow::AdPosition::TopLeft, false, "AdsManger.topLeft"},
    {"second top-left small", &AdsManger::Small_Banner_Req_Left_Top,
     &AdsManger::Small_Banner_Show_Left_Bottom, &AdsManger::Small_Banner_Hide_Left_Top,
     &AdsManger::Small_Banner_Destroy_Left_Top, "furrow-banner-001", furrow::kStandardBanner,
     furrow::AdPosition::TopLeft, true, "AdsManger.Small_Banner_View_Left_Top"},
    {"large", &AdsManger::Large_Banner_Req_Rigth_Bottom, &AdsManger::Large_Banner_Show_Right_Bottom,
     &AdsManger::Large_Banner_Hide_Right_Bottom, &AdsManger::Large_Banner_Destroy_Right_Bottom,
     "furrow-large-banner-001", furrow::kMediumRectangle, furrow::AdPosition::BottomLeft, true,
     "AdsManger.Large_Banner_View_Right_Bottom"},
};

TEST_F(AdsManagerTest, EachPlacementShowsItsBannerInItsPlaceAndHidesIt) {
  AdsManger& manager = Start();
  world.RunFor(1);
  TakeCalls();
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    (manager.*p.show)();
    auto visible = network->VisibleBanners();
    // Stops the test on a wrong count, since visible[0] is read next. A count of one also means
    // the previous row's banner is gone.
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].unitId, p.unit);
    EXPECT_EQ(visible[0].size, p.size);
    EXPECT_EQ(visible[0].position, p.position);
    (manager.*p.hide)();
    EXPECT_THAT(network->VisibleBanners(), IsEmpty());
    EXPECT_THAT(TakeCalls(), ElementsAre("show banner " + std::string(p.unit),
                                         "hide banner " + std::string(p.unit)));
  }
}

TEST_F(AdsManagerTest, TheLargeBannerIsAMediumRectangleAtTheBottomLeft) {
  network->SetScreenSize(1920, 1080);
  AdsManger& manager = Start();
  world.RunFor(1);
  manager.Large_Banner_Show_Right_Bottom();
  ASSERT_EQ(network->VisibleBanners().size(), 1u);
  // With y counted down from the top, a banner 250 high on a screen 1080 high starts at 830 and
  // ends at the lower edge.
  EXPECT_EQ(network->VisibleBanners()[0].rect, (furrow::AdRect{0, 1080 - 250, 300, 250}));
}

TEST_F(AdsManagerTest, APlacementIsRequestedOnceAndADestroyedOneIsNotReplaced) {
  AdsManger& manager = Start();
  TakeCalls();
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    (manager.*p.request)();
    // Start() has already requested this placement, so asking again makes no call.
    EXPECT_THAT(TakeCalls(), IsEmpty());
    (manager.*p.destroy)();
    EXPECT_THAT(TakeCalls(), ElementsAre("destroy banner " + std::string(p.unit)));
    (manager.*p.request)();
    EXPECT_THAT(TakeCalls(), IsEmpty());
  }
  // Gives a load time to finish, so a banner requested by mistake would be there for the shows
  // below.
  world.RunFor(1);
  for (const Placement& p : kPlacements) (manager.*p.show)();
  EXPECT_THAT(network->VisibleBanners(), IsEmpty());
}

TEST_F(AdsManagerTest, AMissingViewFailsIntoTheLogExceptWhereTheShowEndsSilently) {
  furrow::AdUnitScript refuse;
  refuse.throwOn[furrow::AdCall::Create] = "no banner today";
  network->SetScript("furrow-banner-001", refuse);
  network->SetScript("furrow-large-banner-001", refuse);
  AdsManger& manager = Start();
  // A show on an uninitialised manager would just initialise it; this makes sure the loop reaches
  // the missing views instead.
  ASSERT_TRUE(manager.isAdInitialized);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    log->Clear();
    (manager.*p.show)();
    EXPECT_EQ(log->ContainsError(p.viewField), p.showLogsMissingView);
    log->Clear();
    (manager.*p.hide)();
    EXPECT_TRUE(log->ContainsError(p.viewField));
    log->Clear();
    (manager.*p.destroy)();
    EXPECT_TRUE(log->Lines().empty());
  }
  // Nothing was drained since Start(), so this covers start-up too: a refused create leaves no
  // record.
  EXPECT_THAT(TakeCalls("banner"), IsEmpty());
}

TEST_F(AdsManagerTest, BannerShowAndHideFailuresAreLoggedButDestroyFailuresReachTheCaller) {
  furrow::AdUnitScript refuse;
  refuse.throwOn[furrow::AdCall::Show] = "show refused";
  refuse.throwOn[furrow::AdCall::Destroy] = "destroy refused";
  network->SetScript("furrow-large-banner-001", refuse);
  AdsManger& manager = Start();
  manager.Large_Banner_Show_Right_Bottom();
  EXPECT_TRUE(log->ContainsError("show refused"));
  EXPECT_THROW(manager.Large_Banner_Destroy_Right_Bottom(), furrow::AdSdkError);
}

}  // namespace
}  // namespace ads_test
