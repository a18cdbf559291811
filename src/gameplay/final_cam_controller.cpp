/*
 * Runs the level-end sequence: claims the camera, circles the vehicle, then fades and opens the
 * complete panel. Start schedules winpanel, which schedules ShowCompletePanel, both by the names
 * registered in Describe. Without a level controller nothing is scheduled and the circling goes
 * on.
 */
#include "gameplay/final_cam_controller.h"

#include "engine/audio/audio.h"
#include "engine/core/current_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "gameplay/game_manger.h"

namespace {

constexpr float kDegreesPerSecond = 10;
constexpr float kOrbitSeconds = 3;
constexpr float kFadeSeconds = 1;
}  // namespace

void FinalCamController::Describe(furrow::TypeBuilder<FinalCamController>& type) {
  type.Field("player", &FinalCamController::player)
      .Field("particleSystem", &FinalCamController::particleSystem)
      .Method("winpanel", &FinalCamController::winpanel)
      .Method("ShowCompletePanel", &FinalCamController::ShowCompletePanel);
}

void FinalCamController::OnEnable() {
  world().camera().Claim(*this, furrow::CameraPriority::LevelEnd);
}

void FinalCamController::OnDisable() { world().camera().Release(*this); }

void FinalCamController::Start() {
  // Without a level controller there is no panel to open: the camera only circles.
  if (!GameManger::instance) return;
  GameManger::instance->vehicleCamera->SetActive(false);
  GameManger::instance->vehicleCanvas->SetActive(false);
  particleSystem->SetActive(true);
  // The panel opens about four seconds after Start: three of orbit, then one of fade.
  Invoke("winpanel", kOrbitSeconds);
}

void FinalCamController::Update() {
  // Read afresh each frame, because the vehicle may still be rolling until GameManger freezes it.
  const furrow::Vector3 centre = player->transform().position();
  // Turning 10 degrees a second for three seconds sweeps about 30 degrees before winpanel switches
  // this object off.
  transform().RotateAround(centre, furrow::Vector3::Up(),
                           kDegreesPerSecond * furrow::Time::deltaTime());
  transform().LookAt(centre);
}

void FinalCamController::winpanel() {
  GameManger::instance->PlayFaderAnimation("FadeIn");
  world().audio().SetPaused(true);
  Invoke("ShowCompletePanel", kFadeSeconds);
  gameObject().SetActive(false);  // the scheduled call still runs
}

void FinalCamController::ShowCompletePanel() {
  // Takes down the fader that winpanel raised, before the panel opens.
  GameManger::instance->TurnOffFader();
  GameManger::instance->ShowCompletePanel();
}
