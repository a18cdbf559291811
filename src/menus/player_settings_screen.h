#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/storage/player_settings_home.h"

namespace furrow {
class GameObject;
class Text;
}  // namespace furrow

// The game's own settings screen: text size, full screen, language, colours and the keys and
// pad buttons of each action, changed in the world's PlayerSettingsHome (the front end applies
// and saves each change at once). A key row waits for the next key or pad button pressed and
// binds it; one that already does another action is refused with a message saying so. Every
// text it shows comes from the scene, so the catalogue covers it; labels are translated as they
// are drawn, messages as they are made.
class PlayerSettingsScreen : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<PlayerSettingsScreen>& type);
  // How long a key row waits before it gives up, in unscaled seconds.
  static constexpr double kWaitSeconds = 6;

  furrow::Ref<furrow::GameObject> panel;
  furrow::Ref<furrow::Text> textSizeValue;
  furrow::Ref<furrow::Text> fullScreenValue;
  furrow::Ref<furrow::Text> languageValue;
  furrow::Ref<furrow::Text> coloursValue;
  // Hidden where the front end cannot fill the screen.
  furrow::Ref<furrow::GameObject> fullScreenRow;
  // One each per action, in PlayerAction's order.
  std::vector<furrow::Ref<furrow::Text>> keyValues;
  std::vector<furrow::Ref<furrow::Text>> padValues;
  furrow::Ref<furrow::Text> message;

  // What the values read as, in the order of their settings' choices.
  std::vector<std::string> textSizeNames;  // normal, large, larger
  std::vector<std::string> onOffNames;     // off, on
  std::vector<std::string> languageNames;  // auto, en, de
  std::vector<std::string> colourNames;    // standard, colour-blind-safe
  std::vector<std::string> actionNames;    // forward .. view
  std::string noneText;
  std::string fullScreenName;  // what F11 does, for the refusal
  // Messages, with the action and the key in their numbered places (pressText: {0} the action;
  // boundText: {0} the action, {1} the key; conflictText: {0} the key, {1} what it does).
  std::string pressText;
  std::string boundText;
  std::string conflictText;
  std::string unchangedText;
  std::string resetText;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void NextTextSize();
  void SwitchFullScreen();
  void NextLanguage();
  void NextColours();
  // Waits for the key or pad button to bind to the action (PlayerAction's number).
  void Bind(int action);
  void ResetKeys();
  void Close();

  // The key or button's name as the screen shows it, in the player's language: "PageUp" reads
  // "PAGE UP", "Left" "LEFT ARROW" (not to be read as the action).
  static std::string Shown(const std::string& name);

 private:
  void Refresh();
  void Say(const std::string& text);
  void StopWaiting();
  void Take(furrow::PlayerSettingsHome::Device device, const std::string& name);
  // `names[index]`, or the index itself (logged) when the scene gives too few names.
  std::string NameOf(const std::vector<std::string>& names, std::size_t index,
                     const char* field) const;

  int waitingFor_ = -1;             // the action a key row waits for
  std::uint64_t shownChanges_ = 0;  // the home's change the labels show
  double waitingSince_ = 0;
};
