/*
 * Plays an ad network in-process against a clock that only pumps move. Calls such as Load and Show
 * check for a scripted exception, record themselves and, where an event follows, put a step on a
 * heap ordered by due time. A pump passes the new time to the network's thread, which runs each
 * due step under mutex_ and then, with the mutex released, the delivery that step returned. Pumps
 * and the thread keep pace through two counters and two condition variables.
 */
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "platform/ads/ad_handle.h"
#include "platform/ads/banner_view.h"

namespace furrow {
namespace {

// The heap keeps the earliest due event on top; ties go in the order they were registered.
constexpr auto kLater = [](const auto& a, const auto& b) {
  // The standard heap functions keep the greatest element on top, so "later" has to count as
  // greater. Of two events due at 2.0 with orders 4 and 5, the one with order 4 surfaces first.
  if (a.due != b.due) return a.due > b.due;
  return a.order > b.order;
};

bool EarnsReward(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

constexpr int kNoFillCode = 3;
constexpr int kShowFailedCode = 1;

}  // namespace

// Started here, not in the member list: the thread reads members declared after it.
SimulatedAdNetwork::SimulatedAdNetwork() {
  thread_ = std::thread([this] { Run(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() { Shutdown(); }

void SimulatedAdNetwork::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  done_.notify_all();
  // Joined with the mutex free, since the thread takes it again to see stopping_. A delivery
  // already running finishes first, and a second Shutdown finds nothing to join.
  if (thread_.joinable()) thread_.join();
  // Released outside the lock: the events hold ads whose handlers may hold anything.
  std::vector<Pending> dropped;
  std::optional<OnScreen> closed;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
    closed.swap(onScreen_);
  }
}

void SimulatedAdNetwork::SetDefaultScript(const AdUnitScript& script) {
  std::lock_guard lock(mutex_);
  defaultScript_ = script;
}

AdUnitScript SimulatedAdNetwork::DefaultScript() const {
  std::lock_guard lock(mutex_);
  return defaultScript_;
}

void SimulatedAdNetwork::SetScript(const std::string& unitId, const AdUnitScript& script) {
  std::lock_guard lock(mutex_);
  scripts_[unitId] = script;
}

AdUnitScript SimulatedAdNetwork::ScriptFor(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  return ScriptLocked(unitId);
}

// The reference points into scripts_ or at defaultScript_, so use it only while mutex_ is held.
// Steps that run later copy the fields they need.
const AdUnitScript& SimulatedAdNetwork::ScriptLocked(const std::string& unitId) const {
  auto found = scripts_.find(unitId);
  return found == scripts_.end() ? defaultScript_ : found->second;
}

void SimulatedAdNetwork::SetInitLatency(double seconds) {
  std::lock_guard lock(mutex_);
  initLatency_ = seconds;
}

void SimulatedAdNetwork::SetScreenSize(int width, int height) {
  std::lock_guard lock(mutex_);
  screenWidth_ = width;
  screenHeight_ = height;
}

int SimulatedAdNetwork::screenWidth() const {
  std::lock_guard lock(mutex_);
  return screenWidth_;
}

int SimulatedAdNetwork::screenHeight() const {
  std::lock_guard lock(mutex_);
  return screenHeight_;
}

void SimulatedAdNetwork::Pump(double now) {
  // The network thread would wait for itself.
  if (std::this_thread::get_id() == thread_.get_id()) {
    Log::Error("Ads SDK: a pump from an event handler is ignored");
    return;
  }
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  target_ = std::max(target_, now);
  // The counters must match too: with a pump outstanding, the thread may be between deliveries and
  // relies on now_ staying put.
  if (pumpsAsked_ == pumpsDone_ && (pending_.empty() || pending_.front().due > target_)) {
    // Nothing is due: moving the clock needs no trip to the network's thread.
    now_ = target_;
    return;
  }
  // Pumps from several threads may overlap. If tickets 1 and 2 are both asked before the thread
  // wakes, one pass sets pumpsDone_ to 2 and releases both callers.
  const std::uint64_t ticket = ++pumpsAsked_;
  wake_.notify_one();
  done_.wait(lock, [&] { return pumpsDone_ >= ticket || stopping_; });
}

void SimulatedAdNetwork::BeforeMainThreadQueue(const TimeState& time) { Pump(time.time); }

double SimulatedAdNetwork::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::thread::id SimulatedAdNetwork::threadId() const { return thread_.get_id(); }

void SimulatedAdNetwork::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || pumpsAsked_ != pumpsDone_; });
    if (stopping_) break;
    // Read before the events are raised: a pump that arrives while a delivery runs unlocked gets a
    // higher ticket, so the counters still differ afterwards and another pass serves it.
    const std::uint64_t ticket = pumpsAsked_;
    now_ = target_;
    RaiseDue(lock);
    pumpsDone_ = ticket;
    done_.notify_all();
  }
}

void SimulatedAdNetwork::RaiseDue(std::unique_lock<std::mutex>& lock) {
  // Events that handlers register for now or earlier are raised in this same pump.
  while (!pending_.empty() && pending_.front().due <= now_ && !stopping_) {
    // pop_heap moves the earliest event to the back. It is taken out before anything runs, because
    // its delivery may register new events in the same vector.
    std::pop_heap(pending_.begin(), pending_.end(), kLater);
    Step step = std::move(pending_.back().step);
    pending_.pop_back();
    Delivery delivery = step();
    if (!delivery) continue;
    lock.unlock();
    // An exception leaving the thread function would end the process, so a failing handler is
    // logged and the next event still gets its turn.
    try {
      delivery();
    } catch (const std::exception& e) {
      Log::Error(std::string("Ads SDK: an event handler failed: ") + e.what());
    } catch (...) {
      Log::Error("Ads SDK: an event handler failed");
    }
    lock.lock();
  }
}

void SimulatedAdNetwork::At(double due, Step step) {
  pending_.push_back({due, nextOrder_++, std::move(step)});
  std::push_heap(pending_.begin(), pending_.end(), kLater);
}

void SimulatedAdNetwork::Record(std::string action, const AdHandle* ad) {
  AdRecord record{now_, std::move(action), std::nullopt, {}};
  if (ad) {
    record.format = ad->format();
    record.unitId = ad->unitId();
  }
  records_.push_back(std::move(record));
}

// Callers run this before Record, so a call scripted to throw leaves no record and registers no
// event.
void SimulatedAdNetwork::ThrowIfScripted(AdCall call, const AdHandle& ad) const {
  const AdUnitScript& script = ScriptLocked(ad.unitId());
  auto found = script.throwOn.find(call);
  if (found != script.throwOn.end()) throw AdSdkError(found->second);
}

void SimulatedAdNetwork::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
  std::lock_guard lock(mutex_);
  Record("initialize", nullptr);
  // The due time is fixed here from the last pumped time: with now_ at 10 and a latency of 0.5,
  // the first pump to reach 10.5 raises it. The flag turns true then, even without a callback.
  At(now_ + initLatency_, [this, onComplete = std::move(onComplete)]() -> Delivery {
    initialized_ = true;
    Record("initialized", nullptr);
    if (!onComplete) return {};
    return [onComplete] { onComplete(AdInitStatus{}); };
  });
}

bool SimulatedAdNetwork::initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void SimulatedAdNetwork::Create(const std::shared_ptr<AdHandle>& ad) {
  std::lock_guard lock(mutex_);
  ThrowIfScripted(AdCall::Create, *ad);
  Record("create", ad.get());
  // The list holds weak references, so it does not keep a banner alive. The cast relies on the
  // Banner format meaning a BannerView.
  if (ad->format() == AdFormat::Banner)
    banners_.push_back(std::static_pointer_cast<BannerView>(ad));
}

void SimulatedAdNetwork::Load(const std::shared_ptr<AdHandle>& ad, const AdRequest&) {
  std::lock_guard lock(mutex_);
  ThrowIfScripted(AdCall::Load, *ad);
  Record("load", ad.get());
  const AdUnitScript& script = ScriptLocked(ad->unitId());
  // Latency, fill and message are copied now, so a later SetScript does not change them for this
  // load. The cap is different: it is checked against the script and clock in force when the event
  // comes due.
  At(now_ + script.latency,
     [this, ad, fill = script.fill, message = script.failMessage]() -> Delivery {
       if (ad->format() == AdFormat::Banner && static_cast<BannerView&>(*ad).destroyed()) return {};
       if (fill && !CappedLocked(ad->unitId())) {
         Record("loaded", ad.get());
         return [ad] { ad->DeliverLoaded(); };
       }
       Record("load-failed", ad.get());
       return [ad, message] { ad->DeliverLoadFailed(AdError{kNoFillCode, message}); };
     });
}

void SimulatedAdNetwork::Show(const std::shared_ptr<AdHandle>& ad) {
  std::lock_guard lock(mutex_);
  ThrowIfScripted(AdCall::Show, *ad);
  Record("show", ad.get());
  if (ad->format() != AdFormat::Banner) ShowFullScreen(ad);
}

void SimulatedAdNetwork::Hide(const std::shared_ptr<AdHandle>& ad) {
  std::lock_guard lock(mutex_);
  ThrowIfScripted(AdCall::Hide, *ad);
  Record("hide", ad.get());
}

void SimulatedAdNetwork::Destroy(const std::shared_ptr<AdHandle>& ad) {
  std::lock_guard lock(mutex_);
  ThrowIfScripted(AdCall::Destroy, *ad);
  Record("destroy", ad.get());
}

bool SimulatedAdNetwork::CappedLocked(const std::string& unitId) const {
  const AdUnitScript& script = ScriptLocked(unitId);
  if (now_ < script.firstFillAfter) return true;
  // Units that share a capGroup share one impression time, while the length of the cap comes from
  // the unit's own script. With a cap of 60 and a last impression at 100, loads are held back
  // until 160, and one due at exactly 160 may fill.
  auto last = lastImpression_.find(script.capGroup.empty() ? unitId : script.capGroup);
  return script.frequencyCap > 0 && last != lastImpression_.end() &&
         now_ < last->second + script.frequencyCap;
}

void SimulatedAdNetwork::ShowFullScreen(const std::shared_ptr<AdHandle>& ad) {
  const AdUnitScript& script = ScriptLocked(ad->unitId());
  std::optional<std::string> failure;
  // The first check that fails decides the message. It is reported as an event due now, so the
  // callback comes from the network thread at a pump and not from inside Show.
  if (ad->wasShown())
    failure = "The ad has already been shown.";
  else if (!ad->IsLoaded())
    failure = "The ad is not ready to be shown.";
  else if (onScreen_)
    failure = "Another full-screen ad is being shown.";
  else if (script.showFailure)
    failure = script.showFailure;
  if (failure) {
    At(now_, [this, ad, message = *failure]() -> Delivery {
      Record("show-failed", ad.get());
      return [ad, message] { ad->DeliverShowFailed(AdError{kShowFailedCode, message}); };
    });
    return;
  }
  // The screen is taken from the call on, so a second show cannot slip in before the first
  // one's opened event.
  ad->MarkShown();
  // The cap runs from the show call, not from the opened event or the close.
  lastImpression_[script.capGroup.empty() ? ad->unitId() : script.capGroup] = now_;
  const std::uint64_t showing = ++nextShowing_;
  onScreen_ = OnScreen{showing, ad, {ad->format(), ad->unitId(), now_, script.screenTime, false}};
  At(now_, [this, ad, paid = script.paid]() -> Delivery {
    Record("opened", ad.get());
    return [ad, paid] {
      ad->DeliverOpened();
      ad->DeliverImpression();
      ad->DeliverPaid(paid);
    };
  });
  // Registered after the opened event, so with a screenTime of 0 the tie on due time still opens
  // the ad first. An ad shown at 10 with a screenTime of 2 is due to open at 10 and end at 12.
  At(now_ + script.screenTime, EndOfScreenTime(showing, script));
}

SimulatedAdNetwork::Step SimulatedAdNetwork::EndOfScreenTime(std::uint64_t showing,
                                                             const AdUnitScript& script) {
  // The script leads to one of three outcomes: watched with autoClose gives any reward and then
  // closes, watched without it gives any reward and leaves the ad up, and not watched closes
  // without a reward whatever autoClose says.
  return [this, showing, watch = script.watchToEnd, autoClose = script.autoClose,
          reward = script.reward]() -> Delivery {
    // The ad may have been closed early and another one shown since; this stale end must not close
    // the newer ad.
    if (!onScreen_ || onScreen_->showing != showing) return {};
    std::shared_ptr<AdHandle> ad = onScreen_->ad;
    Delivery earned;
    if (watch && EarnsReward(ad->format())) {
      onScreen_->info.rewardEarned = true;
      Record("reward", ad.get());
      earned = [ad, reward] { ad->DeliverReward(reward); };
    }
    // Watched but left up: the viewer closes it from the front end.
    if (watch && !autoClose) return earned;
    Delivery close = CloseLocked();
    if (!earned) return close;
    return [earned, close] {
      earned();
      close();
    };
  };
}

SimulatedAdNetwork::Delivery SimulatedAdNetwork::CloseLocked() {
  // Needs onScreen_ to be set. It is emptied before the closed callback runs, so a handler may
  // show the next ad right away.
  std::shared_ptr<AdHandle> ad = std::move(onScreen_->ad);
  onScreen_.reset();
  Record("closed", ad.get());
  return [ad] { ad->DeliverClosed(); };
}

bool SimulatedAdNetwork::Close() {
  std::lock_guard lock(mutex_);
  if (!onScreen_) return false;
  // Two calls before a pump both return true; the second step then finds the showing gone and does
  // nothing.
  At(now_, [this, showing = onScreen_->showing]() -> Delivery {
    if (!onScreen_ || onScreen_->showing != showing) return {};
    return CloseLocked();
  });
  return true;
}

std::optional<ShowingAd> SimulatedAdNetwork::Showing() const {
  std::lock_guard lock(mutex_);
  if (!onScreen_) return std::nullopt;
  return onScreen_->info;
}

std::vector<VisibleBanner> SimulatedAdNetwork::VisibleBanners() const {
  std::lock_guard lock(mutex_);
  std::vector<VisibleBanner> visible;
  for (const std::weak_ptr<BannerView>& weak : banners_) {
    std::shared_ptr<BannerView> view = weak.lock();
    if (!view || !view->IsVisible()) continue;
    visible.push_back(
        {view->unitId(), view->size(), view->position(), view->Rect(screenWidth_, screenHeight_)});
  }
  return visible;
}

std::vector<AdRecord> SimulatedAdNetwork::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> SimulatedAdNetwork::History() const {
  std::vector<std::string> lines;
  for (const AdRecord& record : Records()) {
    std::string line = record.action;
    if (record.format) {
      line += ' ';
      line += AdFormatName(*record.format);
      line += ' ';
      line += record.unitId;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void SimulatedAdNetwork::ClearRecords() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace furrow
