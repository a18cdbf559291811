/*
 * Lets the player change settings through a copy: a handler takes the current settings from the
 * world's PlayerSettingsHome, alters the copy, hands it back with Change and redraws the labels
 * with Refresh. Binding a key spans several frames instead: Bind marks an action as waiting and
 * starts a capture, Update polls for the press or the timeout, and Take accepts or refuses the
 * result. The shared state is waitingFor_, where -1 means that no row waits. Each button handler
 * calls StopWaiting first, so a pending capture never outlives another choice on the screen.
 */
#include "menus/player_settings_screen.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace {

// The order is shared with languageNames in the scene: Refresh uses a position found here as the
// index there, so a new language has to be added at the same place in both.
constexpr const char* kLanguages[] = {"auto", "en", "de"};

// Looks up the current world on each call, so no reference is kept between calls. It needs a
// current world; StopWaiting, which can run without one, does its own lookup.
furrow::PlayerSettingsHome& Home() { return furrow::World::Current().playerSettings(); }

}  // namespace

void PlayerSettingsScreen::Describe(furrow::TypeBuilder<PlayerSettingsScreen>& type) {
  type.Field("panel", &PlayerSettingsScreen::panel)
      .Field("textSizeValue", &PlayerSettingsScreen::textSizeValue)
      .Field("fullScreenValue", &PlayerSettingsScreen::fullScreenValue)
      .Field("languageValue", &PlayerSettingsScreen::languageValue)
      .Field("coloursValue", &PlayerSettingsScreen::coloursValue)
      .Field("fullScreenRow", &PlayerSettingsScreen::fullScreenRow)
      .Field("keyValues", &PlayerSettingsScreen::keyValues)
      .Field("padValues", &PlayerSettingsScreen::padValues)
      .Field("message", &PlayerSettingsScreen::message)
      .Field("textSizeNames", &PlayerSettingsScreen::textSizeNames)
      .Field("onOffNames", &PlayerSettingsScreen::onOffNames)
      .Field("languageNames", &PlayerSettingsScreen::languageNames)
      .Field("colourNames", &PlayerSettingsScreen::colourNames)
      .Field("actionNames", &PlayerSettingsScreen::actionNames)
      .Field("noneText", &PlayerSettingsScreen::noneText)
      .Field("fullScreenName", &PlayerSettingsScreen::fullScreenName)
      .Field("pressText", &PlayerSettingsScreen::pressText)
      .Field("boundText", &PlayerSettingsScreen::boundText)
      .Field("conflictText", &PlayerSettingsScreen::conflictText)
      .Field("unchangedText", &PlayerSettingsScreen::unchangedText)
      .Field("resetText", &PlayerSettingsScreen::resetText)
      .Method("NextTextSize", &PlayerSettingsScreen::NextTextSize)
      .Method("SwitchFullScreen", &PlayerSettingsScreen::SwitchFullScreen)
      .Method("NextLanguage", &PlayerSettingsScreen::NextLanguage)
      .Method("NextColours", &PlayerSettingsScreen::NextColours)
      .Method("Bind", &PlayerSettingsScreen::Bind)
      .Method("ResetKeys", &PlayerSettingsScreen::ResetKeys)
      .Method("Close", &PlayerSettingsScreen::Close);
}

// Clears a message left from the last visit and redraws, since the settings may have changed while
// this screen was disabled.
void PlayerSettingsScreen::OnEnable() {
  Say("");
  Refresh();
}

// A screen that goes away takes its wait with it: the next key is the game's again.
void PlayerSettingsScreen::OnDisable() { StopWaiting(); }

void PlayerSettingsScreen::Update() {
  furrow::PlayerSettingsHome& home = Home();
  // A change from elsewhere (F11, the window; a language the front end has just loaded) shows.
  if (home.changeCount() != shownChanges_) Refresh();
  // Without a waiting row the captured press is not asked for at all.
  if (waitingFor_ < 0) return;
  // The press is looked at before the clock, so one that arrives in the same frame as the deadline
  // still counts.
  if (std::optional<furrow::PlayerSettingsHome::Pressed> pressed = home.TakeCaptured()) {
    Take(pressed->device, pressed->name);
    return;
  }
  // Unscaled time keeps the countdown running while the game's time scale is 0. The comparison is
  // strict, so a wait of exactly kWaitSeconds goes on for another frame.
  if (furrow::World::Current().time().unscaledTime - waitingSince_ > kWaitSeconds) {
    StopWaiting();
    Say(unchangedText);
  }
}

void PlayerSettingsScreen::NextTextSize() {
  StopWaiting();
  furrow::PlayerSettings s = Home().settings();
  // Steps through three sizes and wraps: 0 gives 1, 1 gives 2, and 2 gives (2 + 1) % 3 = 0. The 3
  // has to match the number of TextSize values and the entries of textSizeNames.
  s.textSize =
      static_cast<furrow::PlayerSettings::TextSize>((static_cast<int>(s.textSize) + 1) % 3);
  Home().Change(s);
  Refresh();
}

void PlayerSettingsScreen::SwitchFullScreen() {
  StopWaiting();
  furrow::PlayerSettings s = Home().settings();
  s.fullScreen = !s.fullScreen;
  Home().Change(s);
  Refresh();
}

void PlayerSettingsScreen::NextLanguage() {
  StopWaiting();
  furrow::PlayerSettings s = Home().settings();
  // Finds the position of the stored language, then steps on by one: "en" at 1 leads to "de" at 2,
  // and "de" wraps to "auto" at 0. An unlisted language leaves the position at 3, and (3 + 1) % 3
  // = 1 selects "en".
  std::size_t at = 0;
  while (at < std::size(kLanguages) && s.language != kLanguages[at]) ++at;
  s.language = kLanguages[(at + 1) % std::size(kLanguages)];  // one not known starts again
  Home().Change(s);
  Refresh();
}

void PlayerSettingsScreen::NextColours() {
  StopWaiting();
  furrow::PlayerSettings s = Home().settings();
  s.colours = s.colours == furrow::PlayerSettings::Colours::Standard
                  ? furrow::PlayerSettings::Colours::ColourBlindSafe
                  : furrow::PlayerSettings::Colours::Standard;
  Home().Change(s);
  Refresh();
}

// Pressing a second row while one waits moves the wait to the new row, because the old one is
// ended first. A number outside PlayerAction is logged and leaves no row waiting.
void PlayerSettingsScreen::Bind(int action) {
  StopWaiting();
  if (action < 0 || action >= static_cast<int>(furrow::kPlayerActions)) {
    furrow::Log::Error("PlayerSettingsScreen on '" + gameObject().Path() + "': Bind(" +
                       std::to_string(action) + ") names no action; nothing is bound");
    return;
  }
  // waitingFor_ must be set whenever a capture runs, as StopWaiting does nothing while it is
  // negative and would leave the capture on.
  waitingFor_ = action;
  waitingSince_ = furrow::World::Current().time().unscaledTime;
  Home().StartCapture();
  Say(furrow::TrFormat(pressText, {furrow::Tr(NameOf(actionNames, static_cast<std::size_t>(action),
                                                     "actionNames"))}));
}

// Replaces just the key and pad lists; text size, full screen, language and colours keep their
// current values because the copy starts from the stored settings.
void PlayerSettingsScreen::ResetKeys() {
  StopWaiting();
  furrow::PlayerSettings s = Home().settings();
  s.keys = furrow::PlayerSettings::DefaultKeys();
  s.padButtons = furrow::PlayerSettings::DefaultPadButtons();
  Home().Change(s);
  Refresh();
  Say(resetText);
}

// Ends the wait before hiding the panel. If hiding it also disables this component, the second
// StopWaiting from OnDisable finds -1 and returns at once.
void PlayerSettingsScreen::Close() {
  StopWaiting();
  if (furrow::GameObject* shown = panel.Get()) shown->SetActive(false);
}

// Decides what a captured press does, in order: Escape cancels, a name used by another action is
// refused, a reserved key is refused, and what remains is bound. Update calls this only while a
// row waits, so waitingFor_ is a valid action on entry.
void PlayerSettingsScreen::Take(furrow::PlayerSettingsHome::Device device,
                                const std::string& name) {
  const auto action = static_cast<furrow::PlayerAction>(waitingFor_);
  const std::string actionName =
      NameOf(actionNames, static_cast<std::size_t>(waitingFor_), "actionNames");
  // Cleared once the action and its name are saved above, so each return below leaves the screen
  // idle. Reading the name after this would turn -1 into a huge index.
  waitingFor_ = -1;
  const bool isKey = device == furrow::PlayerSettingsHome::Device::Key;
  // Escape gives up, as everywhere else; it still pauses, so nothing is lost by not binding it.
  if (isKey && name == "Escape") {
    Say(unchangedText);
    return;
  }
  furrow::PlayerSettings s = Home().settings();
  // Count stands for a name that no action uses. A name already on the waiting action is let
  // through too, so pressing a row's own key is not reported as a conflict.
  const furrow::PlayerAction other = isKey ? s.ActionOf(name) : s.ActionOfPadButton(name);
  if (other != furrow::PlayerAction::Count && other != action) {
    Say(furrow::TrFormat(
        conflictText, {Shown(name), furrow::Tr(NameOf(actionNames, static_cast<std::size_t>(other),
                                                      "actionNames"))}));
    return;
  }
  // Applies to keys alone, and the refusal names the use with the scene's fullScreenName.
  if (isKey && !furrow::PlayerSettings::ReservedUse(name).empty()) {
    Say(furrow::TrFormat(conflictText, {Shown(name), furrow::Tr(fullScreenName)}));
    return;
  }
  // The binding is made on the local copy, so when it fails the return drops the copy and the
  // stored settings stay as they were. The reason goes to the log, while the player sees
  // unchangedText.
  std::string why;
  const bool bound = isKey ? s.Bind(action, {name}, why) : s.BindPad(action, {name}, why);
  if (!bound) {
    furrow::Log::Warning("PlayerSettingsScreen: " + why);
    Say(unchangedText);
    return;
  }
  Home().Change(s);
  Refresh();
  Say(furrow::TrFormat(boundText, {furrow::Tr(actionName), Shown(name)}));
}

// Can be called at any time, since it returns early when nothing waits. The world may already be
// gone when OnDisable runs, hence the null check.
void PlayerSettingsScreen::StopWaiting() {
  if (waitingFor_ < 0) return;
  waitingFor_ = -1;
  if (furrow::World* world = furrow::World::CurrentOrNull()) {
    world->playerSettings().StopCapture();
    // The result is thrown away on purpose: a press captured but not yet read would otherwise be
    // taken as the answer for the next row.
    world->playerSettings().TakeCaptured();
  }
}

// The message label is optional; without one the text is dropped.
void PlayerSettingsScreen::Say(const std::string& text) {
  if (furrow::Text* shown = message.Get()) shown->text = text;
}

// A short list in the scene does not stop the screen: with two entries and index 2, the error is
// logged and the label reads "2".
std::string PlayerSettingsScreen::NameOf(const std::vector<std::string>& names, std::size_t index,
                                         const char* field) const {
  if (index < names.size()) return names[index];
  furrow::Log::Error("PlayerSettingsScreen on '" + gameObject().Path() + "': " + field + " has " +
                     std::to_string(names.size()) + " names, none for choice " +
                     std::to_string(index));
  return std::to_string(index);
}

std::string PlayerSettingsScreen::Shown(const std::string& name) {
  // Keys whose name is a word the player's language has its own for; the rest read as their
  // names do ("W", "F5", "KEYPAD 1").
  struct Worded {
    std::string_view name;
    const char* shown;
  };
  // The table is constant, so its texts are only marked for translation here; Tr looks them up at
  // each call and follows a change of language.
  static constexpr Worded kWorded[] = {
      {"Up", furrow::TrLater("UP")},
      {"Down", furrow::TrLater("DOWN")},
      {"Left", furrow::TrLater("LEFT ARROW")},
      {"Right", furrow::TrLater("RIGHT ARROW")},
      {"Space", furrow::TrLater("SPACE")},
      {"Enter", furrow::TrLater("ENTER")},
      {"Escape", furrow::TrLater("ESCAPE")},
      {"Shift", furrow::TrLater("SHIFT")},
      {"Control", furrow::TrLater("CONTROL")},
      {"Backspace", furrow::TrLater("BACKSPACE")},
      {"Insert", furrow::TrLater("INSERT")},
      {"Delete", furrow::TrLater("DELETE")},
      {"Home", furrow::TrLater("HOME KEY")},  // not the menu button of that name
      {"End", furrow::TrLater("END")},
      {"PageUp", furrow::TrLater("PAGE UP")},
      {"PageDown", furrow::TrLater("PAGE DOWN")},
      {"CapsLock", furrow::TrLater("CAPS LOCK")},
      {"DpadUp", furrow::TrLater("D-PAD UP")},
      {"DpadDown", furrow::TrLater("D-PAD DOWN")},
      {"DpadLeft", furrow::TrLater("D-PAD LEFT")},
      {"DpadRight", furrow::TrLater("D-PAD RIGHT")},
      {"LeftShoulder", furrow::TrLater("LEFT SHOULDER")},
      {"RightShoulder", furrow::TrLater("RIGHT SHOULDER")},
      {"LeftStick", furrow::TrLater("LEFT STICK")},
      {"RightStick", furrow::TrLater("RIGHT STICK")},
  };
  // The match is exact and case-sensitive, and a listed name skips the splitting below.
  for (const Worded& worded : kWorded)
    if (worded.name == name) return furrow::Tr(worded.shown);
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // A space goes in where a lowercase letter is followed by a capital or a digit: "Keypad1"
    // becomes "KEYPAD 1", while "F5" stays whole because F is not lowercase. The casts to unsigned
    // char matter, as the cctype functions are undefined for negative values.
    const bool wordStarts = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) &&
                            (std::isupper(c) || std::isdigit(c));
    if (wordStarts) out += ' ';
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

// Redraws all value labels from the stored settings and leaves the message alone, so handlers can
// call Say before or after it.
void PlayerSettingsScreen::Refresh() {
  const furrow::PlayerSettingsHome& home = Home();
  // Records which change the labels show. Without this Update would see a difference and redraw on
  // every frame.
  shownChanges_ = home.changeCount();
  const furrow::PlayerSettings& s = home.settings();
  // A label the scene leaves out is not named, so its names are not asked for either.
  auto set = [this](const furrow::Ref<furrow::Text>& label, const std::vector<std::string>& names,
                    std::size_t index, const char* field) {
    if (furrow::Text* shown = label.Get()) shown->text = NameOf(names, index, field);
  };
  set(textSizeValue, textSizeNames, static_cast<std::size_t>(s.textSize), "textSizeNames");
  set(fullScreenValue, onOffNames, s.fullScreen ? 1 : 0, "onOffNames");
  // An unlisted language ends at 3, which is past a three-entry languageNames, so NameOf logs it
  // and the label shows "3".
  std::size_t language = 0;
  while (language < std::size(kLanguages) && s.language != kLanguages[language]) ++language;
  set(languageValue, languageNames, language, "languageNames");
  set(coloursValue, colourNames, static_cast<std::size_t>(s.colours), "colourNames");
  if (furrow::GameObject* row = fullScreenRow.Get()) row->SetActive(home.fullScreenOffered());
  // Joins the shown names with single spaces, so "W" and "Up" read "W UP"; an action with no
  // binding reads noneText.
  auto list = [this](const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + Shown(name);
    return out.empty() ? noneText : out;
  };
  // An empty label list is accepted as a scene without that column. Any other size that differs
  // from the action count is logged, and the loop below still fills the labels that exist.
  if ((!keyValues.empty() && keyValues.size() != furrow::kPlayerActions) ||
      (!padValues.empty() && padValues.size() != furrow::kPlayerActions))
    furrow::Log::Error("PlayerSettingsScreen on '" + gameObject().Path() +
                       "': " + std::to_string(keyValues.size()) + " key and " +
                       std::to_string(padValues.size()) + " pad labels for " +
                       std::to_string(furrow::kPlayerActions) + " actions");
  // Each list is bounds-checked separately, so one may be shorter than the other; labels beyond
  // the last action are not touched.
  for (std::size_t a = 0; a < furrow::kPlayerActions; ++a) {
    if (a < keyValues.size())
      if (furrow::Text* shown = keyValues[a].Get()) shown->text = list(s.keys[a]);
    if (a < padValues.size())
      if (furrow::Text* shown = padValues[a].Get()) shown->text = list(s.padButtons[a]);
  }
}
