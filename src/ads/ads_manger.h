#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/rewards.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_unit_ids.h"

namespace furrow {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class World;
}  // namespace furrow

// The one ad manager of the run: banners, interstitials, rewarded ads and the app-open ad.
// It lives on the first scene's object and is kept across scene loads; screens reach it
// through `Instance` and skip their ad calls when it is not registered.
//
// Threads: screens call it on the main thread. Every SDK event is handed to the main thread
// (World::PostToMainThread) before a handler runs, so no handler races the game.
class AdsManger : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<AdsManger>& type);

  static inline furrow::Ref<AdsManger> Instance{"AdsManger.Instance"};

  AdsManger();
  ~AdsManger() override;
  AdsManger(const AdsManger&) = delete;
  AdsManger& operator=(const AdsManger&) = delete;

  // Settings, set by the scene file. The defaults are units of our simulated network.
  std::string appID = furrow::ad_units::kAppId;  // held, passed to no call
  std::string bannerID = furrow::ad_units::kBanner;
  std::string Large_bannerID = furrow::ad_units::kLargeBanner;
  std::string rewardedID = furrow::ad_units::kRewarded;
  std::string interstitialID = furrow::ad_units::kInterstitial;  // held; loads use the list
  std::string interstitialID_ECPM = furrow::ad_units::kInterstitialEcpm;
  std::string rewardedInterstitialId = furrow::ad_units::kRewardedInterstitial;
  std::string AppopenID = furrow::ad_units::kAppOpen;

  // The loaded app-open ad; null when none is ready.
  std::shared_ptr<furrow::AppOpenAd> ad;
  bool isShowingAd = false;

  // Tried in order; only entries 0 and 1 are read. An unset entry (null in the scene file)
  // loads nothing; an empty string goes to the SDK, whose load then fails.
  std::vector<std::optional<std::string>> interstitialIDList{std::nullopt, std::nullopt};

  furrow::AdPosition Small_Top_Center_Pos = furrow::AdPosition::TopCenter;
  furrow::AdPosition Small_Top_Left_Pos = furrow::AdPosition::TopLeft;
  // Bottom left, whatever the name says.
  furrow::AdPosition Large_Bottom_Right_Pos = furrow::AdPosition::BottomLeft;

  std::shared_ptr<furrow::RewardedAd> rewardedAd;
  // The last rewarded interstitial that loaded; kept after its show until a newer one loads.
  std::shared_ptr<furrow::RewardedInterstitialAd> rewardedInterstitialAd;

  bool enableTestMode = false;  // setting: use the network's test units

  std::shared_ptr<furrow::BannerView> Small_Banner_View_Center_Top;
  std::shared_ptr<furrow::BannerView> topLeft;
  std::shared_ptr<furrow::BannerView> Small_Banner_View_Left_Top;
  std::shared_ptr<furrow::BannerView> Large_Banner_View_Right_Bottom;

  std::shared_ptr<furrow::InterstitialAd> interstitial;
  std::shared_ptr<furrow::InterstitialAd> interstitial_ECPM;

  // The SDK's initialisation has been started (not that it is ready).
  bool isAdInitialized = false;
  bool reqRewardedAdVideo = true;
  // What the next earned reward grants; not a scene setting.
  Rewards rewardedVideo = Rewards::_100Gems;
  int idCountInter = 0;
  // Both list entries failed: the next ShowInterstitial starts loading again.
  bool allowLoading = false;

  void Awake() override;
  void Start() override;

  // Banners: request creates the view once and hides it; show and hide switch it.
  void Small_Banner_Req_Center_Top();
  void Small_Banner_Show_Center_Top();
  void Small_Banner_Hide_Center_Top();
  void Small_Banner_Destroy_Center_Top();
  void TopLeftBannerRequest();
  void ShowTopLeftBanner();
  void HideTopLeftBanner();
  void DestroyTopLeftBanner();
  void Small_Banner_Req_Left_Top();
  void Small_Banner_Show_Left_Bottom();  // shows the second top-left banner
  void Small_Banner_Hide_Left_Top();
  void Small_Banner_Destroy_Left_Top();
  void Large_Banner_Req_Rigth_Bottom();
  void Large_Banner_Show_Right_Bottom();
  void Large_Banner_Hide_Right_Bottom();
  void Large_Banner_Destroy_Right_Bottom();

  void HandleAdLoadedLevels_Left_Top();
  void HandleOnAdFailedToLoadLevels_Left_Top(const furrow::AdError& error);
  void HandleAdLoadedBottomLeft();
  void HandleOnAdFailedToLoadBottomLeft(const furrow::AdError& error);
  void HandleAdLoadedLevels_Right_Bottom_Large();
  void HandleOnAdFailedToLoadLevels_Right_Bottom_Large(const furrow::AdError& error);

  // Any reachability (carrier data or local network) counts as online.
  bool IsInternetConnection() const;

  // Interstitials.
  void RequestInterstitial();
  void HandleInterFail(const furrow::AdError& error);
  void ShowInterstitial();
  void ShowInterstitials();
  void ShowInterstitial_ECPM();
  void Show_Priority_Interstitial();
  void Show_Interstitial_Or_Rewarded();
  void Show_Rewarded_Ads_Priority();
  void HandleInterstitial_ECPM_Loaded();
  void HandleInterstitial_ECPM_Closed();
  void HandleOnAdFailedToLoad_Inter__ECPM(const furrow::AdError& error);
  void HandleInterstitialLoaded();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleInterstitial_ECPM_LeftApplication();

  // Rewarded ads and the grant.
  void RequestReward();
  void UserChoseToWatchAd();
  void RequestRewardedInterstitial();
  void ShowRewardedInterstitialAd();
  void Get_Reward();
  void check_on_PC();
  void Adsnotavailable_Fun();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const furrow::AdError& error);
  void HandleUserEarnedReward(const furrow::AdReward& reward);
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToLoad(const furrow::AdError& error);

  // App-open ad.
  void LoadAdOpen();
  void ShowAdIfAvailable();
  void ShowAddOpenAdd();

 private:
  void InitializeAds();
  furrow::AdRequest CreateAdRequest() const;

  // Creates, wires, loads and hides one banner placement unless it exists already.
  void RequestBanner(std::shared_ptr<furrow::BannerView>& view, const std::string& unitId,
                     furrow::AdSize size, furrow::AdPosition position, void (AdsManger::*loaded)(),
                     void (AdsManger::*failed)(const furrow::AdError&));
  // A missing view fails into the log, or ends the show silently for the placements that
  // check for it.
  void ShowBanner(const std::shared_ptr<furrow::BannerView>& view, std::string_view field,
                  bool silentIfMissing);
  void HideBanner(const std::shared_ptr<furrow::BannerView>& view, std::string_view field);
  // True when a show may go on: online and initialised. Starts the initialisation otherwise.
  bool ReadyToShow();
  // True when a hide may go on; starts the initialisation otherwise.
  bool ReadyToHide();

  furrow::Routine delayInterLoad();
  void RequestInterstitial_ECPM();

  void AdLoadCallback(std::shared_ptr<furrow::RewardedInterstitialAd> loaded,
                      const furrow::AdError* error);
  void userEarnedRewardCallback(const furrow::AdReward& reward);
  furrow::Routine rewardUser();
  furrow::Routine wait_Reward();
  void HandleAdFailedToPresent(const furrow::AdError& error);
  void HandleAdDidPresent();
  void HandleAdDidDismiss();
  void HandlePaidEvent(const furrow::AdValue& value);

  bool IsAdAvailable() const;
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const furrow::AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();

  // The bridge from the SDK's threads to the main thread. Handlers hold it weakly; the
  // manager's destructor cuts it, so a late event finds no world and is dropped.
  struct Mailbox {
    std::mutex mutex;
    furrow::World* world = nullptr;
    furrow::Ref<AdsManger> self;
  };
  // Safe from any thread: runs `task` at the next queue drain if the manager is live then.
  static void Post(const std::weak_ptr<Mailbox>& mailbox, std::string origin,
                   std::function<void(AdsManger&)> task);
  // An SDK handler that hands the event, with copies of its arguments, to `handler` on the
  // main thread.
  template <class... Args>
  std::function<void(Args...)> OnMainThread(std::string origin,
                                            void (AdsManger::*handler)(Args...));

  std::shared_ptr<Mailbox> mailbox_;
};
