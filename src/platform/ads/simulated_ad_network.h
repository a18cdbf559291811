#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_unit_script.h"

namespace furrow {

class BannerView;

// One line of the network's history: a call made by the game or an event raised.
struct AdRecord {
  double time = 0;
  std::string action;  // calls: "initialize", "create", "load", "show", "hide", "destroy";
                       // events: "initialized", "loaded", "load-failed", "opened",
                       // "impression", "paid", "show-failed", "reward", "closed"
  std::optional<AdFormat> format;  // none for "initialize" and "initialized"
  std::string unitId;
};

// The full-screen ad on screen, for a front end to draw.
struct ShowingAd {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double shownAt = 0;
  double screenTime = 0;
  bool rewardEarned = false;
};

struct VisibleBanner {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::TopCenter;
  AdRect rect;
};

// A whole ad network in-process. Events run on the network's own thread, at game times: each
// call registers its events at (now + the unit's latency), where now is the time of the last
// pump, and Pump(t) returns only once every event due by t has been raised. Installed in a
// World as a frame service, so every frame sees exactly the events due by its time.
class SimulatedAdNetwork : public AdNetwork, public FrameService {
 public:
  SimulatedAdNetwork();
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // Drops every pending event and joins the thread; later pumps do nothing.
  void Shutdown();

  // Units without a script of their own use the default (fill after 0.5 s, 2 s on screen,
  // watched to the end).
  void SetDefaultScript(const AdUnitScript& script);
  AdUnitScript DefaultScript() const;
  void SetScript(const std::string& unitId, const AdUnitScript& script);
  AdUnitScript ScriptFor(const std::string& unitId) const;
  void SetInitLatency(double seconds);
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;

  // Raises every event due by `now` (game time) on the network thread, then returns. From
  // an event handler it only logs an error. Time never goes back: an earlier `now` counts as the
  // last one, so a network serves one world's clock.
  void Pump(double now);
  void BeforeMainThreadQueue(const TimeState& time) override;  // Pump(time.time)
  double now() const;
  std::thread::id threadId() const;

  // The front end's side.
  std::optional<ShowingAd> Showing() const;
  // Closes the ad on screen at the next pump; a rewarded ad has earned its reward only if its
  // screen time passed with watchToEnd. False when none is on screen.
  bool Close();
  std::vector<VisibleBanner> VisibleBanners() const;
  bool initialized() const;

  std::vector<AdRecord> Records() const;
  // The records as "action format unit" lines, e.g. "load banner furrow-test-banner".
  std::vector<std::string> History() const;
  void ClearRecords();

  // AdNetwork
  void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
  void Create(const std::shared_ptr<AdHandle>& ad) override;
  void Load(const std::shared_ptr<AdHandle>& ad, const AdRequest& request) override;
  void Show(const std::shared_ptr<AdHandle>& ad) override;
  void Hide(const std::shared_ptr<AdHandle>& ad) override;
  void Destroy(const std::shared_ptr<AdHandle>& ad) override;

 private:
  // An event's work on the network's state, run under the lock; it returns the calls into
  // the ad object, which run with the lock released so handlers may call the SDK.
  using Delivery = std::function<void()>;
  using Step = std::function<Delivery()>;
  struct Pending {
    double due;
    std::uint64_t order;
    Step step;
  };
  struct OnScreen {
    std::uint64_t showing;  // tells a stale close apart from the current one
    std::shared_ptr<AdHandle> ad;
    ShowingAd info;
  };

  void Run();
  void RaiseDue(std::unique_lock<std::mutex>& lock);
  // Callers hold mutex_.
  void At(double due, Step step);
  void Record(std::string action, const AdHandle* ad);
  void ThrowIfScripted(AdCall call, const AdHandle& ad) const;
  const AdUnitScript& ScriptLocked(const std::string& unitId) const;
  // True when the unit's console settings keep a load at `now_` from filling.
  bool CappedLocked(const std::string& unitId) const;
  void ShowFullScreen(const std::shared_ptr<AdHandle>& ad);
  Step EndOfScreenTime(std::uint64_t showing, const AdUnitScript& script);
  Delivery CloseLocked();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::thread thread_;
  bool stopping_ = false;
  std::uint64_t pumpsAsked_ = 0;
  std::uint64_t pumpsDone_ = 0;
  double now_ = 0;
  double target_ = 0;

  std::vector<Pending> pending_;  // a heap ordered by (due, order)
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextShowing_ = 0;
  AdUnitScript defaultScript_;
  std::map<std::string, AdUnitScript> scripts_;
  double initLatency_ = 0.5;
  bool initialized_ = false;
  int screenWidth_ = 960;
  int screenHeight_ = 540;
  std::optional<OnScreen> onScreen_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::vector<AdRecord> records_;
  std::map<std::string, double> lastImpression_;  // by cap group
};

}  // namespace furrow
