/*
 * Runs the game's ads through one manager kept across scene loads: Start settles the unit ids and,
 * when online, InitializeAds starts the SDK and sends the first requests. Public show and hide
 * methods then work on the kept handles, and several of them start the SDK themselves if Start
 * found no connection. SDK events may arrive on other threads, so each handler is wrapped by
 * OnMainThread, which posts it to the world through a shared mailbox. A reward is chosen
 * beforehand in rewardedVideo; the earned-reward events lead through short coroutines to
 * Get_Reward, which pays it and clears the choice.
 */
#include "ads/ads_manger.h"

#include <exception>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/rewarded_interstitial_ad.h"
#include "platform/device/device.h"
#include "progress/in_app_purchase.h"
#include "progress/money_management.h"

using furrow::AdError;
using furrow::Log;

namespace {

// A guarded SDK call: a failure goes to the log as its text and the caller goes on.
template <class F>
void LogFailures(F&& call) {
  // Only exceptions derived from std::exception stop here; anything else thrown still reaches the
  // caller. Steps that must not hold each other up need a call of their own, since the first
  // failure ends the rest of the lambda.
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

// The ordinary interstitial's calls: the game drops their failures without a line.
template <class F>
void IgnoreFailures(F&& call) {
  try {
    call();
  } catch (const std::exception&) {
  }
}

// A handle that must exist for the call to go on; a missing one fails like any other call.
template <class T>
T& Existing(const std::shared_ptr<T>& handle, std::string_view field) {
  // The field name travels in the exception, so under LogFailures a missing handle can be told
  // from the others. The returned reference does not share ownership: it is good only while the
  // caller's handle keeps the object.
  if (!handle) throw furrow::MissingReference(field);
  return *handle;
}

}  // namespace

// Each registered name is a string written apart from its member pointer, so renaming a C++ member
// leaves the registered name as it was. Keep the odd spellings unless whatever looks them up
// changes too. Event handlers and coroutines are not registered, as they are reached only from
// code here.
void AdsManger::Describe(furrow::TypeBuilder<AdsManger>& type) {
  type.Field("appID", &AdsManger::appID)
      .Field("bannerID", &AdsManger::bannerID)
      .Field("Large_bannerID", &AdsManger::Large_bannerID)
      .Field("rewardedID", &AdsManger::rewardedID)
      .Field("interstitialID", &AdsManger::interstitialID)
      .Field("interstitialID_ECPM", &AdsManger::interstitialID_ECPM)
      .Field("rewardedInterstitialId", &AdsManger::rewardedInterstitialId)
      .Field("AppopenID", &AdsManger::AppopenID)
      .Field("interstitialIDList", &AdsManger::interstitialIDList)
      .Field("enableTestMode", &AdsManger::enableTestMode)
      .RuntimeField("isAdInitialized", &AdsManger::isAdInitialized)
      .RuntimeField("isShowingAd", &AdsManger::isShowingAd)
      .RuntimeField("idCountInter", &AdsManger::idCountInter)
      .RuntimeField("reqRewardedAdVideo", &AdsManger::reqRewardedAdVideo)
      .RuntimeField("allowLoading", &AdsManger::allowLoading)
      .RuntimeField(
          "rewardedVideo", &AdsManger::rewardedVideo,
          {"_100Gems", "_200Gems", "_500Gems", "_1000Gems", "skipLevel", "doubleReward",
           "unlockNextLevel", "continueGameplay", "unlockBuss", "unlockNextReward", "none"});
  type.Method("Small_Banner_Req_Center_Top", &AdsManger::Small_Banner_Req_Center_Top)
      .Method("Small_Banner_Show_Center_Top", &AdsManger::Small_Banner_Show_Center_Top)
      .Method("Small_Banner_Hide_Center_Top", &AdsManger::Small_Banner_Hide_Center_Top)
      .Method("Small_Banner_Destroy_Center_Top", &AdsManger::Small_Banner_Destroy_Center_Top)
      .Method("TopLeftBannerRequest", &AdsManger::TopLeftBannerRequest)
      .Method("ShowTopLeftBanner", &AdsManger::ShowTopLeftBanner)
      .Method("HideTopLeftBanner", &AdsManger::HideTopLeftBanner)
      .Method("DestroyTopLeftBanner", &AdsManger::DestroyTopLeftBanner)
      .Method("Small_Banner_Req_Left_Top", &AdsManger::Small_Banner_Req_Left_Top)
      .Method("Small_Banner_Show_Left_Bottom", &AdsManger::Small_Banner_Show_Left_Bottom)
      .Method("Small_Banner_Hide_Left_Top", &AdsManger::Small_Banner_Hide_Left_Top)
      .Method("Small_Banner_Destroy_Left_Top", &AdsManger::Small_Banner_Destroy_Left_Top)
      .Method("Large_Banner_Req_Rigth_Bottom", &AdsManger::Large_Banner_Req_Rigth_Bottom)
      .Method("Large_Banner_Show_Right_Bottom", &AdsManger::Large_Banner_Show_Right_Bottom)
      .Method("Large_Banner_Hide_Right_Bottom", &AdsManger::Large_Banner_Hide_Right_Bottom)
      .Method("Large_Banner_Destroy_Right_Bottom", &AdsManger::Large_Banner_Destroy_Right_Bottom)
      .Method("RequestInterstitial", &AdsManger::RequestInterstitial)
      .Method("ShowInterstitial", &AdsManger::ShowInterstitial)
      .Method("ShowInterstitials", &AdsManger::ShowInterstitials)
      .Method("ShowInterstitial_ECPM", &AdsManger::ShowInterstitial_ECPM)
      .Method("Show_Priority_Interstitial", &AdsManger::Show_Priority_Interstitial)
      .Method("Show_Interstitial_Or_Rewarded", &AdsManger::Show_Interstitial_Or_Rewarded)
      .Method("Show_Rewarded_Ads_Priority", &AdsManger::Show_Rewarded_Ads_Priority)
      .Method("RequestReward", &AdsManger::RequestReward)
      .Method("UserChoseToWatchAd", &AdsManger::UserChoseToWatchAd)
      .Method("RequestRewardedInterstitial", &AdsManger::RequestRewardedInterstitial)
      .Method("ShowRewardedInterstitialAd", &AdsManger::ShowRewardedInterstitialAd)
      .Method("Get_Reward", &AdsManger::Get_Reward)
      .Method("check_on_PC", &AdsManger::check_on_PC)
      .Method("Adsnotavailable_Fun", &AdsManger::Adsnotavailable_Fun)
      .Method("LoadAdOpen", &AdsManger::LoadAdOpen)
      .Method("ShowAdIfAvailable", &AdsManger::ShowAdIfAvailable)
      .Method("ShowAddOpenAdd", &AdsManger::ShowAddOpenAdd)
      .Method("IsInternetConnection", &AdsManger::IsInternetConnection);
}

// The mailbox is owned through a shared pointer so that SDK callbacks can hold weak references to
// it and outlive the manager without touching freed memory. Awake fills in the world and the
// manager.
AdsManger::AdsManger() : mailbox_(std::make_shared<Mailbox>()) {}

AdsManger::~AdsManger() {
  // Taken under the lock so that a Post running on another thread either finishes before the world
  // is cleared or finds it null and drops its task.
  std::lock_guard lock(mailbox_->mutex);
  mailbox_->world = nullptr;
  mailbox_->self.Reset();
}

// ---- Threads ----

void AdsManger::Post(const std::weak_ptr<Mailbox>& weak, std::string origin,
                     std::function<void(AdsManger&)> task) {
  // Two checks cover a manager that goes away. Before posting, an expired mailbox or a null world
  // drops the task. After posting, the manager may still be destroyed before the queue runs, so
  // the task looks it up again on the main thread. The lock is held across PostToMainThread to
  // keep the destructor from clearing the world halfway.
  std::shared_ptr<Mailbox> mailbox = weak.lock();
  if (!mailbox) return;
  std::lock_guard lock(mailbox->mutex);
  if (!mailbox->world) return;
  mailbox->world->PostToMainThread(
      [self = mailbox->self, task = std::move(task)] {
        if (AdsManger* manager = self.Get()) task(*manager);
      },
      std::move(origin));
}

// Turns a member function into a callback that can be called from whatever thread the SDK uses.
// The arguments are copied into a tuple first, because the handler runs later, when a referenced
// argument may be gone: a const AdError& is carried as an AdError of its own. The copies reach the
// handler as const references, so its parameters must accept those.
template <class... Args>
std::function<void(Args...)> AdsManger::OnMainThread(std::string origin,
                                                     void (AdsManger::*handler)(Args...)) {
  return [mailbox = std::weak_ptr<Mailbox>(mailbox_), origin = std::move(origin),
          handler](Args... args) {
    Post(mailbox, origin,
         [handler, copies = std::make_tuple(std::decay_t<Args>(args)...)](AdsManger& manager) {
           std::apply([&](const auto&... values) { (manager.*handler)(values...); }, copies);
         });
  };
}

// ---- Life cycle ----

void AdsManger::Awake() {
  furrow::Device::Current()->SetSleepTimeout(furrow::SleepTimeout::NeverSleep);
  // A second manager leaves before the mailbox is filled in, so Instance and the world's queue
  // stay tied to the first. Start repeats the test for the duplicate whose destruction has been
  // asked for.
  if (Instance && Instance.Get() != this) {
    furrow::Destroy(gameObject());
    return;
  }
  Instance = this;
  furrow::DontDestroyOnLoad(gameObject());
  // The mailbox is shared with SDK callbacks, so both fields change under its mutex and a Post
  // never sees one without the other.
  std::lock_guard lock(mailbox_->mutex);
  mailbox_->world = &world();
  mailbox_->self = this;
}

void AdsManger::Start() {
  // A second manager is destroyed at creation; it must not start a second run of the SDK.
  if (Instance.Get() != this) return;
  try {
    Log::Info(std::string("enableTestMode: ") + (enableTestMode ? "true" : "false"));
    // The test units must be in place before InitializeAds, because the requests read these fields
    // when they are made.
    if (enableTestMode) {
      bannerID = furrow::ad_units::kTestBanner;
      Large_bannerID = furrow::ad_units::kTestBanner;
      interstitialID = furrow::ad_units::kTestInterstitial;
      interstitialID_ECPM = furrow::ad_units::kTestInterstitial;
      // The fallback in delayInterLoad goes from entry 0 to entry 1, so a shorter list is grown to
      // two before both are written. A longer list keeps its further entries.
      if (interstitialIDList.size() < 2) interstitialIDList.resize(2);
      interstitialIDList[0] = furrow::ad_units::kTestInterstitial;
      interstitialIDList[1] = furrow::ad_units::kTestInterstitial;
      rewardedID = furrow::ad_units::kTestRewarded;
      rewardedInterstitialId = furrow::ad_units::kTestRewardedInterstitial;
    }
    // Without a connection nothing is requested yet. The flag stays false, and the first later
    // call that passes through ReadyToHide runs InitializeAds instead.
    if (IsInternetConnection())
      InitializeAds();
    else
      isAdInitialized = false;
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

void AdsManger::InitializeAds() {
  // Set before the calls, so that a failing one does not make ReadyToHide run the whole start
  // again. Each step has a guard of its own: a banner that cannot be created, for example, does
  // not keep the rewarded ad from being requested.
  isAdInitialized = true;
  LogFailures([] { furrow::AdsSdk::Initialize([](const furrow::AdInitStatus&) {}); });
  // Loads go out at once; the SDK queues them until it is ready.
  LogFailures([this] { Small_Banner_Req_Center_Top(); });
  LogFailures([this] { Large_Banner_Req_Rigth_Bottom(); });
  LogFailures([this] { Small_Banner_Req_Left_Top(); });
  LogFailures([this] { TopLeftBannerRequest(); });
  LogFailures([this] { RequestInterstitial(); });
  // RequestReward returns at once unless this flag is set, so it has to come first.
  reqRewardedAdVideo = true;
  LogFailures([this] { RequestReward(); });
  LogFailures([this] { RequestRewardedInterstitial(); });
  LogFailures([this] { LoadAdOpen(); });
}

furrow::AdRequest AdsManger::CreateAdRequest() const { return furrow::AdRequest{}; }

bool AdsManger::IsInternetConnection() const {
  // This asks the device about its network only; a true result does not mean that an ad can be
  // fetched.
  return furrow::Device::Current()->reachability() != furrow::NetworkReachability::NotReachable;
}

// The connection is tested first, so a show while offline does not start the SDK. After an offline
// start, the first show with a connection runs InitializeAds and is itself refused, as its ads
// have only just been requested; a later one can go through.
bool AdsManger::ReadyToShow() {
  if (!IsInternetConnection()) return false;
  return ReadyToHide();
}

// Hiding needs no connection, so only the SDK's start is checked. When it has not been started,
// this starts it and answers false, and the caller does nothing more this time.
bool AdsManger::ReadyToHide() {
  if (isAdInitialized) return true;
  InitializeAds();
  return false;
}

// ---- Banners ----

void AdsManger::RequestBanner(std::shared_ptr<furrow::BannerView>& view, const std::string& unitId,
                              furrow::AdSize size, furrow::AdPosition position,
                              void (AdsManger::*loaded)(),
                              void (AdsManger::*failed)(const AdError&)) {
  // Once per placement for the whole run: a failed or destroyed view is not replaced.
  if (view) return;
  // The view is a reference to the manager's own field, so what is assigned here is what later
  // show and hide calls find. If Create throws, the field stays empty and a later request may try
  // again. If only attaching a handler fails, the view is kept and still loads.
  LogFailures([&] {
    view = furrow::BannerView::Create(unitId, size, position);
    view->onAdLoaded.Add(OnMainThread("AdsManger banner loaded", loaded));
    view->onAdFailedToLoad.Add(OnMainThread("AdsManger banner failed to load", failed));
  });
  if (!view) return;
  LogFailures([&] { view->Load(CreateAdRequest()); });
  // A new view shows itself once loaded; it waits hidden for its show operation.
  LogFailures([&] { view->Hide(); });
}

void AdsManger::ShowBanner(const std::shared_ptr<furrow::BannerView>& view, std::string_view field,
                           bool silentIfMissing) {
  // With silentIfMissing a view that was never created is passed over without a word; otherwise
  // Existing throws and the log names the field. The two placements requested through the
  // centre-top and topLeft methods use the silent form.
  if (!ReadyToShow() || (silentIfMissing && !view)) return;
  LogFailures([&] { Existing(view, field).Show(); });
}

void AdsManger::HideBanner(const std::shared_ptr<furrow::BannerView>& view,
                           std::string_view field) {
  // Unlike ShowBanner this has no silent form: once the SDK is started, hiding a view that does
  // not exist puts its field name in the log.
  if (!ReadyToHide()) return;
  LogFailures([&] { Existing(view, field).Hide(); });
}

void AdsManger::Small_Banner_Req_Center_Top() {
  RequestBanner(Small_Banner_View_Center_Top, bannerID, furrow::kStandardBanner,
                Small_Top_Center_Pos, &AdsManger::HandleAdLoadedLevels_Left_Top,
                &AdsManger::HandleOnAdFailedToLoadLevels_Left_Top);
}

void AdsManger::Small_Banner_Show_Center_Top() {
  ShowBanner(Small_Banner_View_Center_Top, "AdsManger.Small_Banner_View_Center_Top", true);
}

void AdsManger::Small_Banner_Hide_Center_Top() {
  HideBanner(Small_Banner_View_Center_Top, "AdsManger.Small_Banner_View_Center_Top");
}

void AdsManger::Small_Banner_Destroy_Center_Top() {
  // The handle is kept after Destroy. RequestBanner sees it as taken and creates no new view, so
  // destroying a placement is final for this manager. The other three destroy methods work the
  // same way.
  if (Small_Banner_View_Center_Top) Small_Banner_View_Center_Top->Destroy();
}

void AdsManger::TopLeftBannerRequest() {
  // This view and Small_Banner_View_Left_Top use the same unit id and the same position constant,
  // but they are separate views, each with its own load, show and hide.
  RequestBanner(topLeft, bannerID, furrow::kStandardBanner, Small_Top_Left_Pos,
                &AdsManger::HandleAdLoadedLevels_Left_Top,
                &AdsManger::HandleOnAdFailedToLoadLevels_Left_Top);
}

void AdsManger::ShowTopLeftBanner() { ShowBanner(topLeft, "AdsManger.topLeft", true); }

void AdsManger::HideTopLeftBanner() { HideBanner(topLeft, "AdsManger.topLeft"); }

void AdsManger::DestroyTopLeftBanner() {
  if (topLeft) topLeft->Destroy();
}

void AdsManger::Small_Banner_Req_Left_Top() {
  RequestBanner(Small_Banner_View_Left_Top, bannerID, furrow::kStandardBanner, Small_Top_Left_Pos,
                &AdsManger::HandleAdLoadedBottomLeft, &AdsManger::HandleOnAdFailedToLoadBottomLeft);
}

void AdsManger::Small_Banner_Show_Left_Bottom() {
  // Despite the name, this shows the view that Small_Banner_Req_Left_Top created at
  // Small_Top_Left_Pos.
  ShowBanner(Small_Banner_View_Left_Top, "AdsManger.Small_Banner_View_Left_Top", false);
}

void AdsManger::Small_Banner_Hide_Left_Top() {
  HideBanner(Small_Banner_View_Left_Top, "AdsManger.Small_Banner_View_Left_Top");
}

void AdsManger::Small_Banner_Destroy_Left_Top() {
  if (Small_Banner_View_Left_Top) Small_Banner_View_Left_Top->Destroy();
}

void AdsManger::Large_Banner_Req_Rigth_Bottom() {
  RequestBanner(Large_Banner_View_Right_Bottom, Large_bannerID, furrow::kMediumRectangle,
                Large_Bottom_Right_Pos, &AdsManger::HandleAdLoadedLevels_Right_Bottom_Large,
                &AdsManger::HandleOnAdFailedToLoadLevels_Right_Bottom_Large);
}

void AdsManger::Large_Banner_Show_Right_Bottom() {
  ShowBanner(Large_Banner_View_Right_Bottom, "AdsManger.Large_Banner_View_Right_Bottom", false);
}

void AdsManger::Large_Banner_Hide_Right_Bottom() {
  HideBanner(Large_Banner_View_Right_Bottom, "AdsManger.Large_Banner_View_Right_Bottom");
}

void AdsManger::Large_Banner_Destroy_Right_Bottom() {
  if (Large_Banner_View_Right_Bottom) Large_Banner_View_Right_Bottom->Destroy();
}

// A banner that fails stays unloaded: nothing to do on either event.
void AdsManger::HandleAdLoadedLevels_Left_Top() {}
void AdsManger::HandleOnAdFailedToLoadLevels_Left_Top(const AdError&) {}
void AdsManger::HandleAdLoadedBottomLeft() {}
void AdsManger::HandleOnAdFailedToLoadBottomLeft(const AdError&) {}
void AdsManger::HandleAdLoadedLevels_Right_Bottom_Large() {}
void AdsManger::HandleOnAdFailedToLoadLevels_Right_Bottom_Large(const AdError&) {}

// ---- Interstitials ----

void AdsManger::RequestInterstitial() {
  // The index is checked before use because the list is configured data and may be short. With two
  // entries, 0 and 1 pass, while 2 is logged and nothing is requested.
  if (idCountInter < 0 || static_cast<std::size_t>(idCountInter) >= interstitialIDList.size()) {
    Log::Error("AdsManger.RequestInterstitial: interstitialIDList has no entry " +
               std::to_string(idCountInter) + " (it holds " +
               std::to_string(interstitialIDList.size()) + ")");
    return;
  }
  const std::optional<std::string>& unitId =
      interstitialIDList[static_cast<std::size_t>(idCountInter)];
  // An entry may be present but unset; it is skipped quietly and the current interstitial handle
  // stays as it is.
  if (!unitId) return;
  IgnoreFailures([&] {
    interstitial = furrow::InterstitialAd::Create(*unitId);
    // The failure handler is attached before Load, so that even a load that fails at once is
    // reported and moves on to the next entry.
    interstitial->onAdFailedToLoad.Add(
        OnMainThread("AdsManger.HandleInterFail", &AdsManger::HandleInterFail), "HandleInterFail");
    interstitial->Load(CreateAdRequest());
  });
}

void AdsManger::HandleInterFail(const AdError&) {
  StartCoroutine(delayInterLoad(), "delayInterLoad");
}

// Walks the unit list after failures, half a second apart. If entry 0 fails, the index becomes 1
// and that unit is requested. If entry 1 fails too, nothing more is requested; allowLoading is
// set, and the next ShowInterstitial that finds no loaded ad begins again at entry 0. The pause
// keeps failing loads from following each other without a break.
furrow::Routine AdsManger::delayInterLoad() {
  co_await furrow::WaitForSeconds(0.5);
  if (idCountInter == 1) {
    allowLoading = true;
    co_return;
  }
  ++idCountInter;
  RequestInterstitial();
}

void AdsManger::ShowInterstitial() {
  if (!ReadyToShow()) return;
  IgnoreFailures([this] {
    // There are three outcomes: a loaded ad is shown and its successor requested; after both
    // entries failed, a new round is requested and nothing is shown; while a load is still under
    // way, nothing happens.
    if (Existing(interstitial, "AdsManger.interstitial").IsLoaded()) {
      interstitial->Show();
      // The next one loads while this one is on screen.
      idCountInter = 0;
      RequestInterstitial();
    } else if (allowLoading) {
      // Cleared before the request, so that pressing again while the new round loads does not
      // start another one.
      allowLoading = false;
      idCountInter = 0;
      RequestInterstitial();
    }
  });
}

void AdsManger::ShowInterstitials() { ShowInterstitial(); }

void AdsManger::RequestInterstitial_ECPM() {
  // The old ad is let go before Create, so if that throws the handle is empty and
  // ShowInterstitial_ECPM returns at its null test. Exceptions leave this method; the closed
  // handler, which calls it for the next ad, wraps it in LogFailures.
  interstitial_ECPM.reset();
  interstitial_ECPM = furrow::InterstitialAd::Create(interstitialID_ECPM);
  interstitial_ECPM->onAdLoaded.Add(OnMainThread("AdsManger.HandleInterstitial_ECPM_Loaded",
                                                 &AdsManger::HandleInterstitial_ECPM_Loaded));
  interstitial_ECPM->onAdClosed.Add(OnMainThread("AdsManger.HandleInterstitial_ECPM_Closed",
                                                 &AdsManger::HandleInterstitial_ECPM_Closed));
  interstitial_ECPM->onAdFailedToLoad.Add(
      OnMainThread("AdsManger.HandleOnAdFailedToLoad_Inter__ECPM",
                   &AdsManger::HandleOnAdFailedToLoad_Inter__ECPM));
  interstitial_ECPM->Load(CreateAdRequest());
}

void AdsManger::ShowInterstitial_ECPM() {
  if (!ReadyToShow()) return;
  if (!interstitial_ECPM || !interstitial_ECPM->IsLoaded()) return;
  LogFailures([this] { interstitial_ECPM->Show(); });
}

void AdsManger::Show_Priority_Interstitial() {
  // Cleared before the connection check, so even a show that is refused leaves no chosen reward
  // behind for Get_Reward to pay.
  rewardedVideo = Rewards::none;
  if (!ReadyToShow()) return;
  LogFailures([this] {
    if (Existing(interstitial_ECPM, "AdsManger.interstitial_ECPM").IsLoaded())
      interstitial_ECPM->Show();
    else if (Existing(interstitial, "AdsManger.interstitial").IsLoaded())
      interstitial->Show();
  });
}

void AdsManger::Show_Interstitial_Or_Rewarded() {
  if (!ReadyToShow()) return;
  // UserChoseToWatchAd makes its own checks and returns quietly when no rewarded ad is loaded. The
  // value of rewardedVideo is not touched here, so it still decides what watching that ad pays.
  LogFailures([this] {
    if (Existing(interstitial, "AdsManger.interstitial").IsLoaded())
      interstitial->Show();
    else
      UserChoseToWatchAd();
  });
}

void AdsManger::Show_Rewarded_Ads_Priority() { static_cast<void>(IsInternetConnection()); }

void AdsManger::HandleInterstitial_ECPM_Loaded() {}

void AdsManger::HandleInterstitial_ECPM_Closed() {
  LogFailures([this] { RequestInterstitial_ECPM(); });
}

void AdsManger::HandleOnAdFailedToLoad_Inter__ECPM(const AdError&) {}
void AdsManger::HandleInterstitialLoaded() {}
void AdsManger::HandleInterstitialClosed() {}

void AdsManger::HandleInterstitialLeftApplication() {
  LogFailures([this] {
    Existing(interstitial, "AdsManger.interstitial").onAdLoaded.Remove("HandleInterstitialLoaded");
  });
  LogFailures([this] {
    Existing(interstitial, "AdsManger.interstitial").onAdClosed.Remove("HandleInterstitialClosed");
  });
}

void AdsManger::HandleInterstitial_ECPM_LeftApplication() { HandleInterstitialLeftApplication(); }

// ---- Rewarded ads ----

void AdsManger::RequestReward() {
  LogFailures([this] {
    // The flag allows one request at a time: it goes false once a load has been sent and true
    // again when the ad closes. Calls in between return without discarding the ad that is loading
    // or ready.
    if (!reqRewardedAdVideo) return;
    rewardedAd.reset();
    rewardedAd = furrow::RewardedAd::Create(rewardedID);
    // The handlers go on before Load, so no event of this ad can come before there is someone to
    // receive it.
    rewardedAd->onAdLoaded.Add(
        OnMainThread("AdsManger.HandleRewardedAdLoaded", &AdsManger::HandleRewardedAdLoaded));
    rewardedAd->onAdOpening.Add(
        OnMainThread("AdsManger.HandleRewardedAdOpening", &AdsManger::HandleRewardedAdOpening));
    rewardedAd->onAdFailedToShow.Add(OnMainThread("AdsManger.HandleRewardedAdFailedToShow",
                                                  &AdsManger::HandleRewardedAdFailedToShow));
    rewardedAd->onUserEarnedReward.Add(
        OnMainThread("AdsManger.HandleUserEarnedReward", &AdsManger::HandleUserEarnedReward));
    rewardedAd->onAdClosed.Add(
        OnMainThread("AdsManger.HandleRewardedAdClosed", &AdsManger::HandleRewardedAdClosed));
    rewardedAd->Load(CreateAdRequest());
    // Reached only when the calls above did not throw. After a failure the flag is still true, and
    // the next RequestReward can try again.
    reqRewardedAdVideo = false;
  });
}

void AdsManger::HandleRewardedAdLoaded() { Log::Info("HandleRewardedAdLoaded event received"); }

void AdsManger::HandleRewardedAdOpening() { Log::Info("HandleRewardedAdOpening event received"); }

void AdsManger::HandleRewardedAdFailedToShow(const AdError& error) {
  Log::Error("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void AdsManger::HandleRewardedAdFailedToLoad(const AdError& error) {
  Log::Error("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

// The network's amount is ignored: rewardedVideo decides the grant.
void AdsManger::HandleUserEarnedReward(const furrow::AdReward&) {
  // Paying is started by this event and not by the closing of the ad, so closing one early,
  // without the event, grants nothing.
  StartCoroutine(wait_Reward(), "wait_Reward");
}

void AdsManger::HandleRewardedAdClosed() {
  Log::Info("HandleRewardedAdClosed event received");
  // A shown ad is used up; setting the flag lets RequestReward replace it with a fresh one.
  reqRewardedAdVideo = true;
  LogFailures([this] { RequestReward(); });
}

void AdsManger::UserChoseToWatchAd() {
  if (!ReadyToShow()) return;
  // A missing or still loading ad is an ordinary case here and ends without a log line, unlike the
  // shows that go through Existing.
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;
  LogFailures([this] { rewardedAd->Show(); });
}

void AdsManger::RequestRewardedInterstitial() {
  LogFailures([this] {
    // The callback holds the mailbox weakly and not the manager itself, so a load that finishes
    // after the manager is gone ends in Post.
    std::weak_ptr<Mailbox> mailbox = mailbox_;
    furrow::RewardedInterstitialAd::Load(
        rewardedInterstitialId, CreateAdRequest(),
        [mailbox](std::shared_ptr<furrow::RewardedInterstitialAd> loaded, const AdError* error) {
          // The error is passed by pointer and may not outlive the callback, so its value is
          // copied for the task that runs later. An empty optional becomes the null pointer that
          // AdLoadCallback reads as success.
          std::optional<AdError> failure;
          if (error) failure = *error;
          Post(mailbox, "AdsManger.AdLoadCallback",
               [loaded = std::move(loaded), failure](AdsManger& manager) {
                 manager.AdLoadCallback(loaded, failure ? &*failure : nullptr);
               });
        });
  });
}

void AdsManger::AdLoadCallback(std::shared_ptr<furrow::RewardedInterstitialAd> loaded,
                               const AdError* error) {
  // A failed load is dropped silently; the next show or dismissal tries again.
  if (error || !loaded) return;
  // Runs on the main thread through Post. The new ad takes the place of the previous one, which
  // stays available until this point, and gets its handlers before anything can show it.
  rewardedInterstitialAd = std::move(loaded);
  rewardedInterstitialAd->onAdFailedToPresent.Add(
      OnMainThread("AdsManger.HandleAdFailedToPresent", &AdsManger::HandleAdFailedToPresent));
  rewardedInterstitialAd->onAdPresented.Add(
      OnMainThread("AdsManger.HandleAdDidPresent", &AdsManger::HandleAdDidPresent));
  rewardedInterstitialAd->onAdDismissed.Add(
      OnMainThread("AdsManger.HandleAdDidDismiss", &AdsManger::HandleAdDidDismiss));
  rewardedInterstitialAd->onPaid.Add(
      OnMainThread("AdsManger.HandlePaidEvent", &AdsManger::HandlePaidEvent));
}

void AdsManger::HandleAdFailedToPresent(const AdError& error) {
  Log::Error("Rewardedinterstitial failed to load" + error.message);
}

void AdsManger::HandleAdDidPresent() {}

void AdsManger::HandleAdDidDismiss() { RequestRewardedInterstitial(); }

void AdsManger::HandlePaidEvent(const furrow::AdValue&) {}

void AdsManger::ShowRewardedInterstitialAd() {
  LogFailures([this] {
    // The rewarded ad comes first and the rewarded interstitial is used only when that one is not
    // loaded. Existing is called before the choice, so a rewardedAd that is missing altogether
    // ends the call with a log line.
    if (Existing(rewardedAd, "AdsManger.rewardedAd").IsLoaded()) {
      rewardedAd->Show();
    } else if (rewardedInterstitialAd) {
      rewardedInterstitialAd->Show(
          OnMainThread("AdsManger.userEarnedRewardCallback", &AdsManger::userEarnedRewardCallback));
      RequestRewardedInterstitial();
    }
  });
}

void AdsManger::userEarnedRewardCallback(const furrow::AdReward&) {
  LogFailures([this] { StartCoroutine(rewardUser(), "rewardUser"); });
}

furrow::Routine AdsManger::rewardUser() {
  // With the wait in wait_Reward the payment comes about 0.3 seconds after the earned event, 0.2
  // here and 0.1 there, at normal time scale.
  co_await furrow::WaitForSeconds(0.2);
  StartCoroutine(wait_Reward(), "wait_Reward");
}

furrow::Routine AdsManger::wait_Reward() {
  // Waits in real time because the game may be paused with a time scale of zero, and it is
  // Get_Reward, after this wait, that sets the scale back to 1.
  co_await furrow::WaitForSecondsRealtime(0.1);
  Get_Reward();
}

void AdsManger::Get_Reward() {
  // Time runs again whatever was chosen, even when there is nothing to pay.
  furrow::Time::SetTimeScale(1);
  // Only two choices change money here: _500Gems adds 500 and then refreshes the shop through
  // ShowPanels if it exists, and _100Gems adds 100. The other values pass through without a
  // payment.
  if (rewardedVideo == Rewards::_500Gems && MoneyManagement::instance) {
    MoneyManagement::instance->ChangeMoney(500);
    if (InAppPurchase::instace) InAppPurchase::instace->ShowPanels();
  }
  if (rewardedVideo == Rewards::_100Gems && MoneyManagement::instance)
    MoneyManagement::instance->ChangeMoney(100);
  // Cleared after both tests have read it. A second call, say from two earned events close
  // together, then finds none and does not pay twice.
  rewardedVideo = Rewards::none;
}

// Takes the same path as an earned reward but without an ad: whatever rewardedVideo holds is paid
// after the short wait.
void AdsManger::check_on_PC() { StartCoroutine(wait_Reward(), "wait_Reward"); }

void AdsManger::Adsnotavailable_Fun() {}

// ---- App-open ad ----

void AdsManger::LoadAdOpen() {
  std::weak_ptr<Mailbox> mailbox = mailbox_;
  furrow::AppOpenAd::Load(
      AppopenID, furrow::ScreenOrientation::LandscapeLeft, CreateAdRequest(),
      [mailbox](std::shared_ptr<furrow::AppOpenAd> loaded, const AdError* error) {
        std::optional<AdError> failure;
        if (error) failure = *error;
        Post(mailbox, "AdsManger.LoadAdOpen",
             [loaded = std::move(loaded), failure](AdsManger& manager) {
               if (failure) {
                 // An ad network without a fill is the ordinary case, not a fault.
                 Log::Warning("Failed to load the ad. (reason: " + failure->message + ")");
                 return;
               }
               // The handle is written on the main thread only, where ShowAdIfAvailable reads it,
               // so it needs no lock. A failed load returns above and leaves any earlier ad in
               // place.
               manager.ad = loaded;
             });
      });
}

bool AdsManger::IsAdAvailable() const { return ad != nullptr; }

void AdsManger::ShowAdIfAvailable() {
  // Available means that a load has delivered an ad; its age is not looked at. The second test
  // turns down a show while the presented event has marked one as being on screen.
  if (!IsAdAvailable() || isShowingAd) return;
  ad->onAdDismissed.Add(OnMainThread("AdsManger.HandleAdDidDismissFullScreenContent",
                                     &AdsManger::HandleAdDidDismissFullScreenContent));
  ad->onAdFailedToPresent.Add(OnMainThread("AdsManger.HandleAdFailedToPresentFullScreenContent",
                                           &AdsManger::HandleAdFailedToPresentFullScreenContent));
  ad->onAdPresented.Add(OnMainThread("AdsManger.HandleAdDidPresentFullScreenContent",
                                     &AdsManger::HandleAdDidPresentFullScreenContent));
  ad->onAdImpression.Add(OnMainThread("AdsManger.HandleAdDidRecordImpression",
                                      &AdsManger::HandleAdDidRecordImpression));
  ad->onPaid.Add(OnMainThread("AdsManger.HandlePaidEvent", &AdsManger::HandlePaidEvent));
  ad->Show();
}

void AdsManger::ShowAddOpenAdd() { ShowAdIfAvailable(); }

void AdsManger::HandleAdDidPresentFullScreenContent() {
  Log::Info("Displayed app open ad");
  isShowingAd = true;
}

void AdsManger::HandleAdDidDismissFullScreenContent() {
  Log::Info("Closed app open ad");
  // An app-open ad is shown once: the handle is dropped so that IsAdAvailable is false until
  // LoadAdOpen delivers the next one.
  ad.reset();
  isShowingAd = false;
  LoadAdOpen();
}

void AdsManger::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
  Log::Error("Failed to present the ad (reason: " + error.message + ")");
  // The ad that could not be presented is dropped too, so the next show waits for a new load and
  // does not retry the same one. isShowingAd is left alone, since only the presented event sets
  // it.
  ad.reset();
  LoadAdOpen();
}

void AdsManger::HandleAdDidRecordImpression() { Log::Info("Recorded ad impression"); }
