/*
 * Keeps a banner's own visibility state and works out its place on the screen. Show, Hide and
 * Destroy go to the network first and change the flags after it returns, so a call that throws
 * leaves them as they were. IsVisible combines those flags with the loaded state set by
 * DeliverLoaded.
 */
#include "platform/ads/banner_view.h"

#include <utility>

#include "platform/ads/ad_network.h"

namespace furrow {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdHandle(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
  std::shared_ptr<BannerView> view(new BannerView(std::move(unitId), size, position));
  view->network()->Create(view);
  return view;
}

void BannerView::Load(const AdRequest& request) { network()->Load(shared_from_this(), request); }

void BannerView::Show() {
  network()->Show(shared_from_this());
  // Destroy is final: a later Show still reaches the network but leaves the view hidden.
  if (!destroyed_) shown_ = true;
}

void BannerView::Hide() {
  network()->Hide(shared_from_this());
  shown_ = false;
}

void BannerView::Destroy() {
  network()->Destroy(shared_from_this());
  destroyed_ = true;
  shown_ = false;
}

bool BannerView::IsVisible() const { return shown_ && IsLoaded() && !destroyed_; }

AdRect BannerView::Rect(int screenWidth, int screenHeight) const {
  return Layout(size_, position_, screenWidth, screenHeight);
}

AdRect BannerView::Layout(AdSize size, AdPosition position, int screenWidth, int screenHeight) {
  const int left = 0;
  // On a 1080 x 1920 screen a 320 x 50 banner gets centreX 380, centreY 935, right 760 and bottom
  // 1870.
  const int centreX = (screenWidth - size.width) / 2;
  const int right = screenWidth - size.width;
  const int top = 0;
  const int centreY = (screenHeight - size.height) / 2;
  const int bottom = screenHeight - size.height;
  // Starting centred lets a case set just the axis that differs.
  int x = centreX;
  int y = centreY;
  switch (position) {
    case AdPosition::TopCenter:
      y = top;
      break;
    case AdPosition::TopLeft:
      x = left;
      y = top;
      break;
    case AdPosition::TopRight:
      x = right;
      y = top;
      break;
    case AdPosition::BottomCenter:
      y = bottom;
      break;
    case AdPosition::BottomLeft:
      x = left;
      y = bottom;
      break;
    case AdPosition::BottomRight:
      x = right;
      y = bottom;
      break;
    case AdPosition::Center:
      break;
  }
  return {x, y, size.width, size.height};
}

void BannerView::DeliverLoaded() {
  // The network's own check comes before this delivery; a Destroy in between is caught here.
  if (destroyed_) return;
  SetLoaded(true);
  onAdLoaded.Raise();
}

void BannerView::DeliverLoadFailed(const AdError& error) {
  if (destroyed_) return;
  onAdFailedToLoad.Raise(error);
}

}  // namespace furrow
