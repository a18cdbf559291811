/*
 * Switches the control mode, returns from the settings panel to the menu, and wipes the stored
 * preferences. The panel and marker references are used without null checks, so the scene has to
 * assign them.
 */
#include "menus/setting.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "vehicle/mobile_controls.h"

void Setting::Describe(furrow::TypeBuilder<Setting>& type) {
  type.Field("Menupanel", &Setting::Menupanel)
      .Field("SettingPanel", &Setting::SettingPanel)
      .Field("touchimage", &Setting::touchimage)
      .Field("stringimage", &Setting::stringimage)
      .Field("titlimage", &Setting::titlimage)
      .Method("SetMobileController", &Setting::SetMobileController)
      .Method("Back", &Setting::Back)
      .Method("Reset", &Setting::Reset);
}

void Setting::SetMobileController(int index) {
  // The panel's index is the package's own mode number; other numbers change nothing.
  if (index < 0 || index > static_cast<int>(furrow::ControlMode::Joystick)) return;
  furrow::MobileControls::SetMode(index);
  // The joystick has no marker: the three markers stay as they are.
  if (index == static_cast<int>(furrow::ControlMode::Joystick)) return;
  // Each marker is compared with the same index, so at most one of the three is on after a change.
  touchimage->SetActive(index == static_cast<int>(furrow::ControlMode::TouchButtons));
  stringimage->SetActive(index == static_cast<int>(furrow::ControlMode::SteeringWheel));
  titlimage->SetActive(index == static_cast<int>(furrow::ControlMode::Tilt));
}

void Setting::Back() {
  // Sets normal speed whatever the scale was before, so the game does not stay paused after
  // leaving the panel.
  furrow::Time::SetTimeScale(1);
  Menupanel->SetActive(true);
  SettingPanel->SetActive(false);
}

void Setting::Reset() {
  // Removes all stored preferences, not just the control mode. It comes before the load so that
  // the MainMenu scene starts without the old values.
  furrow::Prefs::DeleteAll();
  furrow::SceneManager::LoadScene("MainMenu");
}
