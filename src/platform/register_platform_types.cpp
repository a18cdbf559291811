/*
 * Ties the BannerSlots component to its scene name in the type registry.
 */
#include "platform/register_platform_types.h"

#include "engine/core/type_registry.h"
#include "platform/ads/banner_slots.h"

namespace furrow {

void RegisterPlatformTypes() { RegisterType<BannerSlots>("BannerSlots"); }

}  // namespace furrow
