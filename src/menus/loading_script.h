#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace furrow {
class AsyncOperation;
class GameObject;
class Slider;
}  // namespace furrow

// The loader on a loading screen: when the screen is first shown it waits a second, loads
// `sceneToLoad` in the background, shows the progress and removes the screen once done.
class LoadingScript : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<LoadingScript>& type);

  furrow::Ref<furrow::GameObject> loadingObj;
  furrow::Ref<furrow::Slider> loadingFiller;
  std::string sceneToLoad;

  void OnEnable() override;

  // Progress from 0.9 on shows as a full bar.
  void ShowProgress(float progress);

 private:
  furrow::Routine LoadAsynchronously();

  std::shared_ptr<furrow::AsyncOperation> operation_;
  bool started_ = false;
};
