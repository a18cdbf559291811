/*
 * Resumes the world's audio whether or not ads exist, then swaps the two banners only when an
 * AdsManger instance is present.
 */
#include "menus/menu_screen_opening.h"

#include "ads/ads_manger.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"

void OpenMenuScreenAudioAndBanners(furrow::World& world) {
  world.audio().SetPaused(false);
  if (AdsManger::Instance) {
    AdsManger::Instance->Small_Banner_Show_Center_Top();
    AdsManger::Instance->Large_Banner_Hide_Right_Bottom();
  }
}
