#include "menus/loading_script.h"

#include "ads/ads_manger.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"

namespace {
constexpr double kWaitBeforeLoad = 1;
constexpr float kShownAsFull = 0.9f;
}  // namespace

void LoadingScript::Describe(furrow::TypeBuilder<LoadingScript>& type) {
  type.Field("loadingObj", &LoadingScript::loadingObj)
      .Field("loadingFiller", &LoadingScript::loadingFiller)
      .Field("sceneToLoad", &LoadingScript::sceneToLoad);
}

void LoadingScript::OnEnable() {
  // One load per loading screen: showing it again does not restart it.
  if (started_) return;
  started_ = true;
  StartCoroutine(LoadAsynchronously(), "LoadAsynchronously");
}

void LoadingScript::ShowProgress(float progress) {
  loadingFiller->SetValue(progress);
  if (loadingFiller->value() >= kShownAsFull) loadingFiller->SetValue(1);
}

furrow::Routine LoadingScript::LoadAsynchronously() {
  if (AdsManger::Instance) {
    AdsManger::Instance->Small_Banner_Hide_Center_Top();
    AdsManger::Instance->Large_Banner_Show_Right_Bottom();
  }
  co_await furrow::WaitForSeconds(kWaitBeforeLoad);
  operation_ = furrow::SceneManager::LoadSceneAsync(sceneToLoad);
  while (true) {
    if (operation_->isDone()) {
      furrow::Destroy(*loadingObj);
      co_return;
    }
    // A scene that cannot be loaded would never finish: leave the player on this screen
    // instead of behind a loading screen for good.
    if (operation_->failed()) {
      furrow::Log::Error("LoadingScript on '" + gameObject().Path() + "': scene '" + sceneToLoad +
                         "' could not be loaded; the loading screen is removed");
      furrow::Destroy(*loadingObj);
      co_return;
    }
    ShowProgress(operation_->progress());
    co_await furrow::NextFrame{};
  }
}
