#include "platform/ads/banner_slots.h"

namespace furrow {

namespace {
const TypeRegistration<BannerSlots> registration("BannerSlots");
}  // namespace

void BannerSlots::Describe(TypeBuilder<BannerSlots>& type) {
  type.Field("top", &BannerSlots::top).Field("bottomCorners", &BannerSlots::bottomCorners);
}

}  // namespace furrow
