#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_handle.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"

namespace furrow {

// A banner anchored on the screen. It is drawn while it is shown and its ad has loaded; a
// hidden view stays hidden when its ad arrives.
class BannerView : public AdHandle {
 public:
  // Throws AdSdkError (no network installed, or a scripted failure).
  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

  AdEvent<> onAdLoaded;
  AdEvent<const AdError&> onAdFailedToLoad;

  void Load(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool destroyed() const { return destroyed_; }
  // Shown, loaded and not destroyed: what a front end draws.
  bool IsVisible() const;
  AdRect Rect(int screenWidth, int screenHeight) const;
  static AdRect Layout(AdSize size, AdPosition position, int screenWidth, int screenHeight);

  void DeliverLoaded() override;
  void DeliverLoadFailed(const AdError& error) override;

 private:
  BannerView(std::string unitId, AdSize size, AdPosition position);

  AdSize size_;
  AdPosition position_;
  std::atomic<bool> shown_ = true;  // a new view shows itself once loaded, until hidden
  std::atomic<bool> destroyed_ = false;
};

}  // namespace furrow
