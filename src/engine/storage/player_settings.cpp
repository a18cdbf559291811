/*
 * Turns the player's settings into a commented text and back. The parser hands each `name = value`
 * line to Apply, which either changes the settings or returns a problem and leaves them as they
 * were. Lines that fail are reported and carried along in the settings, so that the next write
 * puts them back as marked comments. Key and pad bindings pass one shared check, whether they come
 * from the text or from a direct call to Bind or BindPad.
 */
#include "engine/storage/player_settings.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace furrow {

namespace {

// Indexed by PlayerAction, so the order must follow that enum. The names also come after `key.`
// and `pad.` in the file: changing one makes lines with the former name count as not understood.
constexpr std::array<std::string_view, kPlayerActions> kActionNames = {
    "forward", "back", "left", "right", "brake", "pause", "view"};

// The result is a view into `text` and lives no longer than it does. Dropping `\r` lets files with
// CRLF line ends parse like others.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Writes both outputs or neither, so a bad value leaves the former size in place. "1280x720" gives
// 1280 and 720; "1280x720x" fails because its second part is "720x".
bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  const std::string_view w = text.substr(0, x), h = text.substr(x + 1);
  auto whole = [](std::string_view part, int& out) {
    // from_chars stops at the first character that does not fit the number, so the end has to be
    // compared too. An empty part or a number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && end == part.data() + part.size();
  };
  int newWidth = 0, newHeight = 0;
  if (!whole(w, newWidth) || !whole(h, newHeight)) return false;
  // From a small window to a large monitor's.
  if (newWidth < 320 || newHeight < 240 || newWidth > 16384 || newHeight > 16384) return false;
  width = newWidth;
  height = newHeight;
  return true;
}

constexpr std::string_view kNotUnderstood = "# not understood: ";

// The position of a name is cast to TextSize and back, so the order must match the enum; the same
// holds for kColours and Colours.
constexpr std::string_view kTextSizes[] = {"normal", "large", "larger"};
constexpr std::string_view kColours[] = {"standard", "colour-blind-safe"};
constexpr std::string_view kLanguages[] = {"auto", "en", "de"};

template <class Names>
int IndexOf(const Names& names, std::string_view value) {
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == value) return static_cast<int>(i);
  return -1;
}

template <class Names>
std::string Choices(const Names& names) {
  std::string out;
  for (std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// One `name = value` line applied to `s`; the problem, or empty.
std::string Apply(std::string_view name, std::string_view value, PlayerSettings& s) {
  // Each branch assigns only after its check has passed, so a returned problem means `s` is
  // unchanged. When a name comes twice, the later valid value wins.
  if (name == "text-size") {
    const int i = IndexOf(kTextSizes, value);
    if (i < 0) return "text-size is one of " + Choices(kTextSizes);
    s.textSize = static_cast<PlayerSettings::TextSize>(i);
  } else if (name == "full-screen") {
    if (value != "yes" && value != "no") return "full-screen is yes or no";
    s.fullScreen = value == "yes";
  } else if (name == "window") {
    if (!ParseSize(value, s.windowWidth, s.windowHeight))
      return "window is WIDTHxHEIGHT, from 320x240 to 16384x16384";
  } else if (name == "language") {
    if (IndexOf(kLanguages, value) < 0) return "language is one of " + Choices(kLanguages);
    s.language = std::string(value);
  } else if (name == "colours") {
    const int i = IndexOf(kColours, value);
    if (i < 0) return "colours is one of " + Choices(kColours);
    s.colours = static_cast<PlayerSettings::Colours>(i);
  } else if (name.starts_with("key.")) {
    const int action = IndexOf(kActionNames, name.substr(4));
    if (action < 0) return "no action \"" + std::string(name.substr(4)) + "\" to bind";
    std::string why;
    if (!s.Bind(static_cast<PlayerAction>(action), Words(value), why)) return why;
  } else if (name.starts_with("pad.")) {
    const int action = IndexOf(kActionNames, name.substr(4));
    if (action < 0) return "no action \"" + std::string(name.substr(4)) + "\" to bind";
    std::string why;
    if (!s.BindPad(static_cast<PlayerAction>(action), Words(value), why)) return why;
  } else {
    return "unknown setting \"" + std::string(name) + "\"";
  }
  return {};
}

// Count means that no action has the name; callers must test for it before using the result as an
// index.
PlayerAction ActionIn(const std::array<std::vector<std::string>, kPlayerActions>& bound,
                      std::string_view name) {
  for (std::size_t a = 0; a < kPlayerActions; ++a)
    if (std::find(bound[a].begin(), bound[a].end(), name) != bound[a].end())
      return static_cast<PlayerAction>(a);
  return PlayerAction::Count;
}

// `what` names the kind of input in messages ("key", "pad button").
bool BindIn(std::array<std::vector<std::string>, kPlayerActions>& bound, PlayerAction action,
            const std::vector<std::string>& names, const std::vector<std::string>& known,
            std::string_view what, bool mayBeEmpty, std::string& why) {
  const auto index = static_cast<std::size_t>(action);
  if (index >= kPlayerActions) {
    why = "no such action";
    return false;
  }
  if (names.empty() && !mayBeEmpty) {
    why = std::string(ActionName(action)) + " needs at least one " + std::string(what);
    return false;
  }
  // The whole list is checked before the table is touched, so a refusal leaves the old binding
  // intact. On success the list replaces the old one rather than adding to it.
  for (const std::string& name : names) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      why = "no " + std::string(what) + " named \"" + name + "\"";
      return false;
    }
    // F11 is among the known key names, so it passes the check above and has to be stopped here.
    if (const std::string_view use = PlayerSettings::ReservedUse(name); !use.empty()) {
      why = name + " already does " + std::string(use);
      return false;
    }
    // A name held by another action is refused, not moved: while back holds S, binding S to
    // forward gives "S already does back". The action's own present names may be given again.
    const PlayerAction other = ActionIn(bound, name);
    if (other != PlayerAction::Count && other != action) {
      why = name + " already does " + std::string(ActionName(other));
      return false;
    }
    if (std::count(names.begin(), names.end(), name) > 1) {
      why = name + " is named twice";
      return false;
    }
  }
  bound[index] = names;
  return true;
}

}  // namespace

// Rows follow the order of PlayerAction. They do not pass through BindIn, so an edit here has to
// keep its rules by hand: known names, no reserved key, no name under two actions.
std::array<std::vector<std::string>, kPlayerActions> PlayerSettings::DefaultKeys() {
  return {
      {{"Up", "W"}, {"Down", "S"}, {"Left", "A"}, {"Right", "D"}, {"Space"}, {"Escape"}, {"C"}}};
}

std::array<std::vector<std::string>, kPlayerActions> PlayerSettings::DefaultPadButtons() {
  return {{{"A"}, {"X"}, {"DpadLeft"}, {"DpadRight"}, {"B"}, {"Start"}, {"Y"}}};
}

float PlayerSettings::TextScale() const {
  switch (textSize) {
    case TextSize::Large:
      return 1.25f;
    case TextSize::Larger:
      return 1.5f;
    case TextSize::Normal:
      break;
  }
  return 1;
}

PlayerAction PlayerSettings::ActionOf(std::string_view key) const { return ActionIn(keys, key); }

PlayerAction PlayerSettings::ActionOfPadButton(std::string_view button) const {
  return ActionIn(padButtons, button);
}

bool PlayerSettings::Bind(PlayerAction action, const std::vector<std::string>& newKeys,
                          std::string& why) {
  return BindIn(keys, action, newKeys, KnownKeyNames(), "key", false, why);
}

// Pads have a table of their own, so A can be a key for one action and a button for another.
// Unlike keys, the list may be empty.
bool PlayerSettings::BindPad(PlayerAction action, const std::vector<std::string>& buttons,
                             std::string& why) {
  return BindIn(padButtons, action, buttons, KnownPadButtonNames(), "pad button", true, why);
}

// An empty result means the key is free to bind; otherwise the text completes a message such as
// "F11 already does full screen".
std::string_view PlayerSettings::ReservedUse(std::string_view key) {
  return key == "F11" ? "full screen" : "";
}

std::string_view ActionName(PlayerAction action) {
  const auto index = static_cast<std::size_t>(action);
  return index < kPlayerActions ? kActionNames[index] : "nothing";
}

// Built once, on the first call. Bind accepts these names only, so a key missing here cannot be
// bound.
const std::vector<std::string>& KnownKeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {
        "Up",         "Down",        "Left",           "Right",        "Space",        "Enter",
        "Escape",     "Tab",         "Shift",          "Control",      "Alt",          "Backspace",
        "Insert",     "Delete",      "Home",           "End",          "PageUp",       "PageDown",
        "CapsLock",   "Minus",       "Equals",         "LeftBracket",  "RightBracket", "Backslash",
        "Semicolon",  "Quote",       "Backquote",      "Comma",        "Period",       "Slash",
        "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod"};
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) out.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) out.push_back(std::string("Keypad") + c);
    for (int f = 1; f <= 12; ++f) out.push_back("F" + std::to_string(f));
    return out;
  }();
  return names;
}

// The comment that WritePlayerSettings puts above the pad lines repeats these names by hand, so
// both must change together.
const std::vector<std::string>& KnownPadButtonNames() {
  static const std::vector<std::string> names = {"A",
                                                 "B",
                                                 "X",
                                                 "Y",
                                                 "Back",
                                                 "Start",
                                                 "LeftStick",
                                                 "RightStick",
                                                 "LeftShoulder",
                                                 "RightShoulder",
                                                 "DpadUp",
                                                 "DpadDown",
                                                 "DpadLeft",
                                                 "DpadRight"};
  return names;
}

// Starts from a default PlayerSettings, so a setting that the text leaves out keeps its default.
ParsedSettings ParsePlayerSettings(std::string_view text, std::string_view file) {
  ParsedSettings parsed;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    // Without a final newline `end` is npos: substr then takes the rest, and `text` becomes empty,
    // which ends the loop.
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so that messages give the line's real
    // place in the file.
    ++lineNumber;
    // The marker starts with '#', so this test must come before the one for comments, or the saved
    // lines would be dropped. They are neither tried again nor reported. Taking the marker off
    // keeps it from piling up with each read and write.
    if (line.starts_with(kNotUnderstood)) {
      parsed.settings.notUnderstood.emplace_back(line.substr(kNotUnderstood.size()));
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    auto problem = [&](const std::string& what) {
      parsed.problems.push_back(std::string(file) + ":" + std::to_string(lineNumber) + ": " + what +
                                "; the line is ignored");
      parsed.settings.notUnderstood.emplace_back(line);
    };
    // Splits at the first '=': "key.forward = Up W" gives "key.forward" and "Up W".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem("expected `name = value`");
      continue;
    }
    const std::string why =
        Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), parsed.settings);
    if (!why.empty()) problem(why);
  }
  return parsed;
}

// The text is built afresh from `s`: comments a player added by hand are lost, since the parser
// does not store them.
std::string WritePlayerSettings(const PlayerSettings& s) {
  std::ostringstream out;
  out << "# Furrow's own settings. One `name = value` a line; a line the game does not\n"
         "# understand is reported, ignored and kept at the end as a comment.\n\n";
  // The index is not checked, so textSize must hold one of the enum's values; the same goes for
  // colours below.
  out << "# How large the interface's text is: " << Choices(kTextSizes) << ".\n"
      << "text-size = " << kTextSizes[static_cast<int>(s.textSize)] << "\n\n";
  out << "# The window fills the screen (F11 switches): yes or no.\n"
      << "full-screen = " << (s.fullScreen ? "yes" : "no") << "\n\n";
  out << "# The window's size when not full screen, WIDTHxHEIGHT.\n"
      << "window = " << s.windowWidth << "x" << s.windowHeight << "\n\n";
  out << "# The language of the game's texts: " << Choices(kLanguages) << " (auto: the system's).\n"
      << "language = " << s.language << "\n\n";
  out << "# Field stages and the guide in colours told apart without red and green: "
      << Choices(kColours) << ".\n"
      << "colours = " << kColours[static_cast<int>(s.colours)] << "\n\n";
  out << "# The keys for each action, separated by spaces; a key does one action only.\n";
  for (std::size_t a = 0; a < kPlayerActions; ++a) {
    out << "key." << kActionNames[a] << " =";
    for (const std::string& key : s.keys[a]) out << " " << key;
    out << "\n";
  }
  out << "\n# The gamepad's buttons for each action (A B X Y Back Start LeftStick RightStick\n"
         "# LeftShoulder RightShoulder DpadUp DpadDown DpadLeft DpadRight); an action may have "
         "none.\n";
  // An action without buttons comes out as "pad.view =", which reads back as an empty list that
  // BindPad accepts.
  for (std::size_t a = 0; a < kPlayerActions; ++a) {
    out << "pad." << kActionNames[a] << " =";
    for (const std::string& button : s.padButtons[a]) out << " " << button;
    out << "\n";
  }
  if (!s.notUnderstood.empty()) {
    out << "\n# Lines the game did not understand, kept as they were written:\n";
    for (const std::string& line : s.notUnderstood) out << kNotUnderstood << line << "\n";
  }
  return out.str();
}

}  // namespace furrow
