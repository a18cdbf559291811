#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// What a player drives and works the menus with; each may be bound to keys of their own.
enum class PlayerAction { Forward, Back, Left, Right, Brake, Pause, View, Count };
constexpr std::size_t kPlayerActions = static_cast<std::size_t>(PlayerAction::Count);

// The game's own settings, beside the preference keys its scripts keep: how it looks and which
// keys do what. Kept as text a player can read and edit (PlayerSettingsText), in a file under
// the XDG config folder on the desktop and in local storage in the page.
struct PlayerSettings {
  enum class TextSize { Normal, Large, Larger };
  enum class Colours { Standard, ColourBlindSafe };

  TextSize textSize = TextSize::Normal;
  bool fullScreen = false;
  int windowWidth = 1280, windowHeight = 720;
  std::string language = "auto";  // "auto": the system's or the browser's
  Colours colours = Colours::Standard;
  // Key names ("Up", "W", "Space") for each action, the first the one shown.
  std::array<std::vector<std::string>, kPlayerActions> keys = DefaultKeys();
  // Gamepad button names ("A", "Start", "DpadLeft") for each action; an action may have none.
  std::array<std::vector<std::string>, kPlayerActions> padButtons = DefaultPadButtons();
  // Lines of the player's that the game did not understand: written back as comments, so a
  // rewrite of the file never drops what the player typed.
  std::vector<std::string> notUnderstood;

  static std::array<std::vector<std::string>, kPlayerActions> DefaultKeys();
  static std::array<std::vector<std::string>, kPlayerActions> DefaultPadButtons();
  // How much larger than normal the interface's text is drawn.
  float TextScale() const;
  // The action a key is bound to, or Count.
  PlayerAction ActionOf(std::string_view key) const;
  PlayerAction ActionOfPadButton(std::string_view button) const;
  // Binds `keys` to `action`; false, with the reason in `why`, when one is unknown or already
  // does another action (nothing changes then).
  bool Bind(PlayerAction action, const std::vector<std::string>& keys, std::string& why);
  // The same for gamepad buttons; an empty list leaves the action to the keys alone.
  bool BindPad(PlayerAction action, const std::vector<std::string>& buttons, std::string& why);
  // What a key does that no binding may take ("full screen" for F11), or empty.
  static std::string_view ReservedUse(std::string_view key);
};

std::string_view ActionName(PlayerAction action);
// The key names a binding may use: what every front end reports (KeyNames maps each
// device's codes to them).
const std::vector<std::string>& KnownKeyNames();
// The gamepad buttons a binding may use, in the standard layout's names and in the order of the
// front ends' PadButton.
const std::vector<std::string>& KnownPadButtonNames();

// The settings as lines of text: `name = value`, a comment line above each saying what it does.
struct ParsedSettings {
  PlayerSettings settings;
  // "FILE:LINE: what is wrong"; each such line is ignored and the rest still apply.
  std::vector<std::string> problems;
};
ParsedSettings ParsePlayerSettings(std::string_view text, std::string_view file);
std::string WritePlayerSettings(const PlayerSettings& settings);

}  // namespace furrow
