/*
 * Registers the two slot flags as fields named top and bottomCorners.
 */
#include "platform/ads/banner_slots.h"

namespace furrow {

void BannerSlots::Describe(TypeBuilder<BannerSlots>& type) {
  type.Field("top", &BannerSlots::top).Field("bottomCorners", &BannerSlots::bottomCorners);
}

}  // namespace furrow
