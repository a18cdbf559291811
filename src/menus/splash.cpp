#include "menus/splash.h"

#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"

void Splash::Describe(furrow::TypeBuilder<Splash>& type) {
  type.Field("fillSlider", &Splash::fillSlider).Field("waitTime", &Splash::waitTime);
}

void Splash::Update() {
  // A zero or negative wait would never fill the bar (1/0 is not a number to the slider).
  if (waitTime > 0)
    fillSlider->SetValue(fillSlider->value() + (1 / waitTime) * furrow::Time::deltaTime());
  else
    fillSlider->SetValue(1);
  // Asked again every frame until the switch happens; the scene manager ignores repeats.
  if (fillSlider->value() >= 1) furrow::SceneManager::LoadScene("MainMenu");
}
