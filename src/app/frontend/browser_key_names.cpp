/*
 * Translates a browser key code into the game's own key name. Letters, digits, keypad digits and
 * function keys follow a pattern, so their names are cut from the code and looked up in
 * KnownKeyNames; the rest go through a fixed table. A code that matches a pattern but names no
 * known key returns empty at once, without reaching the table.
 */
#include "app/frontend/browser_key_names.h"

#include <string>
#include <utility>

#include "engine/storage/player_settings.h"

namespace furrow {

std::string_view KeyNameOfBrowserCode(std::string_view code) {
  // "KeyA" .. "KeyZ", "Digit0" .. "Digit9", "Numpad0" .. "Numpad9", "F1" .. "F12": the tail is
  // the name; a known name keeps the string's storage alive.
  auto known = [](std::string_view name) -> std::string_view {
    // Returns a view of the list's own string, not of the argument, so the result does not depend
    // on how long the caller's `code` lives.
    for (const std::string& k : KnownKeyNames())
      if (k == name) return k;
    return {};
  };
  if (code.size() == 4 && code.starts_with("Key")) return known(code.substr(3));
  if (code.size() == 6 && code.starts_with("Digit")) return known(code.substr(5));
  // "Numpad7" becomes "Keypad7". The joined string is a temporary, which is why `known` must not
  // hand its argument back.
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9')
    return known("Keypad" + std::string(code.substr(6)));
  // Only the first digit is checked here; the lookup turns away anything else of this shape that
  // is not a known name.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
    return known(code);
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"ArrowUp", "Up"},
      {"ArrowDown", "Down"},
      {"ArrowLeft", "Left"},
      {"ArrowRight", "Right"},
      {"Space", "Space"},
      {"Enter", "Enter"},
      {"NumpadEnter", "Enter"},
      {"Escape", "Escape"},
      {"Tab", "Tab"},
      {"ShiftLeft", "Shift"},
      {"ShiftRight", "Shift"},
      {"ControlLeft", "Control"},
      {"ControlRight", "Control"},
      {"AltLeft", "Alt"},
      {"AltRight", "Alt"},
      {"Backspace", "Backspace"},
      {"Insert", "Insert"},
      {"Delete", "Delete"},
      {"Home", "Home"},
      {"End", "End"},
      {"PageUp", "PageUp"},
      {"PageDown", "PageDown"},
      {"CapsLock", "CapsLock"},
      {"Minus", "Minus"},
      {"Equal", "Equals"},
      {"BracketLeft", "LeftBracket"},
      {"BracketRight", "RightBracket"},
      {"Backslash", "Backslash"},
      {"Semicolon", "Semicolon"},
      {"Quote", "Quote"},
      {"Backquote", "Backquote"},
      {"Comma", "Comma"},
      {"Period", "Period"},
      {"Slash", "Slash"},
      {"NumpadAdd", "KeypadPlus"},
      {"NumpadSubtract", "KeypadMinus"},
      {"NumpadMultiply", "KeypadMultiply"},
      {"NumpadDivide", "KeypadDivide"},
      {"NumpadDecimal", "KeypadPeriod"},
  };
  // These views point at string literals, so they stay valid after the return.
  for (const auto& [browser, name] : kCodes)
    if (code == browser) return name;
  return {};
}

}  // namespace furrow
