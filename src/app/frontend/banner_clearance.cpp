/*
 * Finds controls and labels that come too near a showing banner, by trying the interface at each
 * laid-out shape in turn. For each shape Check measures the banners' reach, moves the anchored
 * interface clear of it, collects the elements in drawing order and tests their rectangles against
 * the banners grown by the margin. KindOf then decides whether an overlapping element matters to
 * the player. The world is really moved during this, so the shifts saved at the start are restored
 * before the faults are returned. Look gathers the results of repeated checks without duplicates.
 */
#include "app/frontend/banner_clearance.h"

#include <algorithm>
#include <cstdio>

#include "app/frontend/canvas_fit.h"
#include "app/frontend/ui_hit_test.h"
#include "app/frontend/ui_order.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/simulated_ad_network.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow {

namespace {

const char* PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::TopCenter:
      return "top centre";
    case AdPosition::TopLeft:
      return "top left";
    case AdPosition::TopRight:
      return "top right";
    case AdPosition::BottomCenter:
      return "bottom centre";
    case AdPosition::BottomLeft:
      return "bottom left";
    case AdPosition::BottomRight:
      return "bottom right";
    case AdPosition::Center:
      return "centre";
  }
  return "unknown place";
}

// Walks up from the parent, so an object does not count as below itself.
bool IsBelow(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// What a player touches or reads at `order[at]`: "button", "label", or null for anything else.
// A control counts while a tap at its middle reaches it; a label while nothing that keeps the
// taps (a panel, a picture) is drawn over its middle, so what lies behind a popup does not.
const char* KindOf(const std::vector<GameObject*>& order, std::size_t at) {
  GameObject& object = *order[at];
  // Elements faded out by their canvas groups are dropped before any hit test.
  if (CanvasGroup::AlphaOf(object) <= 0.01f) return nullptr;
  const float x = object.rect->x + object.rect->width / 2;
  const float y = object.rect->y + object.rect->height / 2;
  // The first control component found settles the answer: a covered button gives null and is not
  // tried again as a label, even if it carries a Text.
  if (Button* button = object.GetComponent<Button>())
    return UiHitTest::ButtonAt(order, x, y) == button ? "button" : nullptr;
  if (object.GetComponent<Slider>())
    return UiHitTest::TargetAt(order, x, y) == &object ? "slider" : nullptr;
  if (object.GetComponent<OnScreenPedal>())
    return UiHitTest::TargetAt(order, x, y) == &object ? "pedal" : nullptr;
  const Text* text = object.GetComponent<Text>();
  if (!text || !text->isActiveAndEnabled() || text->VisibleText().empty() || text->color.a <= 0.01f)
    return nullptr;
  // With no target, or with an ancestor such as the label's own panel, the text is in view. Any
  // other target hides it only if it comes later in `order`, which means drawn on top; one found
  // earlier, or the label itself, leaves it readable.
  const GameObject* over = UiHitTest::TargetAt(order, x, y);
  if (!over || IsBelow(object, *over)) return "label";
  for (std::size_t j = at + 1; j < order.size(); ++j)
    if (order[j] == over) return nullptr;
  return "label";
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so an element exactly
// the margin away passes.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const VisibleBanner& banner) {
  return "the " + std::to_string(banner.size.width) + " x " + std::to_string(banner.size.height) +
         " banner at the " + PositionName(banner.position);
}

}  // namespace

const std::vector<LaidOutShape>& LaidOutShapes() {
  static const std::vector<LaidOutShape> shapes = {
      {"16:9", {960, AdScreen::kHeight}},
      {"19.5:9", {1170, AdScreen::kHeight}},
      {"4:3", {720, AdScreen::kHeight}},
  };
  return shapes;
}

void AddBannerReach(ScreenShape& shape, const AdScreen& screen, const SimulatedAdNetwork& ads) {
  const CanvasFit fit(screen.width, screen.height);
  // The screen's own edges in canvas units, bars included. At 720 x 540 dp the scale is 0.375 and
  // offsetY 67.5, so top is -180 and bottom 1260.
  const float top = -fit.offsetY() / fit.scale(), bottom = CanvasFit::kHeight - top;
  const float margin = BannerClearance::kMarginDp * screen.CanvasUnitsPerDp();
  for (const VisibleBanner& banner : ads.VisibleBanners()) {
    const UiRect r = screen.ToCanvas(
        BannerView::Layout(banner.size, banner.position, screen.width, screen.height));
    // The banner's middle picks the edge it counts against, with the exact centre going to the
    // bottom. The reach is measured from the screen's edge and the largest one wins. At 720 x 540,
    // a banner 50 dp high at y 0 spans -180 to about -46.7; with the 21.3 margin, bannerTop
    // becomes about 154.7.
    if (r.y + r.height / 2 < CanvasFit::kHeight / 2)
      shape.bannerTop = std::max(shape.bannerTop, r.y + r.height + margin - top);
    else
      shape.bannerBottom = std::max(shape.bannerBottom, bottom - (r.y - margin));
  }
}

std::vector<std::string> BannerClearance::Check(World& world, const SimulatedAdNetwork& ads) {
  std::vector<std::string> faults;
  if (ads.Showing()) return faults;
  const std::vector<VisibleBanner> banners = ads.VisibleBanners();
  if (banners.empty()) return faults;
  // Each shape's faults as (element, text), the interface anchored to that shape's edges; put
  // back as it was after.
  struct Fault {
    std::size_t element;
    std::string text;
  };
  std::vector<Fault> found;
  // Taken before the first Apply, since each shape in the loop overwrites the shifts; nothing
  // between here and Restore may return early.
  const ScreenAnchors::Shifts now = ScreenAnchors::Current(world);
  for (const LaidOutShape& shape : LaidOutShapes()) {
    ScreenShape laidOut{shape.screen.width, shape.screen.height};
    AddBannerReach(laidOut, shape.screen, ads);
    ScreenAnchors::Apply(world, laidOut);
    // Collected after Apply so the rectangles are those of this shape. The index serves as the
    // element's key in the sort below, across shapes.
    const std::vector<GameObject*> order = UiOrder::Collect(world);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const char* kind = nullptr;
      // KindOf runs hit tests, so it waits for the first overlap and its answer serves the
      // remaining banners. The separate flag is needed because null is itself an answer.
      bool kindKnown = false;
      for (const VisibleBanner& banner : banners) {
        UiRect r = shape.screen.ToCanvas(BannerView::Layout(
            banner.size, banner.position, shape.screen.width, shape.screen.height));
        const float margin = kMarginDp * shape.screen.CanvasUnitsPerDp();
        r = {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
        if (!Overlap(*order[i]->rect, r)) continue;
        if (!kindKnown) {
          kind = KindOf(order, i);
          kindKnown = true;
        }
        if (!kind) continue;
        char size[48];
        std::snprintf(size, sizeof size, "%d x %d dp", shape.screen.width, shape.screen.height);
        found.push_back({i, world.scenes().activeScene() + ": the " + kind + " " +
                                order[i]->Path() + " lies within " +
                                std::to_string(static_cast<int>(kMarginDp)) + " dp of " +
                                Describe(banner) + " at " + shape.name + " (" + size + ")"});
      }
    }
  }
  ScreenAnchors::Restore(now);
  // Element by element, each in the shapes' order.
  std::stable_sort(found.begin(), found.end(),
                   [](const Fault& a, const Fault& b) { return a.element < b.element; });
  for (Fault& fault : found) faults.push_back(std::move(fault.text));
  return faults;
}

void BannerClearance::Look(World& world, const SimulatedAdNetwork& ads) {
  // The whole text is the key, so the same element at another shape or in another scene is a new
  // fault. The set keeps a copy, which leaves `fault` free to be moved into the ordered list.
  for (std::string& fault : Check(world, ads))
    if (seen_.insert(fault).second) faults_.push_back(std::move(fault));
}

}  // namespace furrow
