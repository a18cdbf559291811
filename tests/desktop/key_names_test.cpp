/*
 * Checks that the names given to keys and pad buttons agree wherever they are used: in the SDL
 * window, in the browser page and in the list of names a binding accepts. The window's side is
 * gathered by running through SDL's whole range of numbers. The browser names its keys with
 * strings, so its side is gathered from a written list of codes. The results are collected as sets
 * and compared with the known names, so a missing name fails as well as an extra one. A lookup
 * reports a key or button the game does not name as an empty string, which is left out of the set.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/desktop/sdl_input.h"
#include "app/frontend/browser_key_names.h"
#include "engine/storage/player_settings.h"

namespace furrow::desktop_test {
namespace {

// The keys of a full keyboard as the browser's KeyboardEvent.code names them.
const char* const kBrowserCodes[] = {"Escape",
                                     "F1",
                                     "F2",
                                     "F3",
                                     "F4",
                                     "F5",
                                     "F6",
                                     "F7",
                                     "F8",
                                     "F9",
                                     "F10",
                                     "F11",
                                     "F12",
                                     "Backquote",
                                     "Digit1",
                                     "Digit2",
                                     "Digit3",
                                     "Digit4",
                                     "Digit5",
                                     "Digit6",
                                     "Digit7",
                                     "Digit8",
                                     "Digit9",
                                     "Digit0",
                                     "Minus",
                                     "Equal",
                                     "Backspace",
                                     "Tab",
                                     "KeyQ",
                                     "KeyW",
                                     "KeyE",
                                     "KeyR",
                                     "KeyT",
                                     "KeyY",
                                     "KeyU",
                                     "KeyI",
                                     "KeyO",
                                     "KeyP",
                                     "BracketLeft",
                                     "BracketRight",
                                     "Backslash",
                                     "CapsLock",
                                     "KeyA",
                                     "KeyS",
                                     "KeyD",
                                     "KeyF",
                                     "KeyG",
                                     "KeyH",
                                     "KeyJ",
                                     "KeyK",
                                     "KeyL",
                                     "Semicolon",
                                     "Quote",
                                     "Enter",
                                     "ShiftLeft",
                                     "KeyZ",
                                     "KeyX",
                                     "KeyC",
                                     "KeyV",
                                     "KeyB",
                                     "KeyN",
                                     "KeyM",
                                     "Comma",
                                     "Period",
                                     "Slash",
                                     "ShiftRight",
                                     "ControlLeft",
                                     "MetaLeft",
                                     "AltLeft",
                                     "Space",
                                     "AltRight",
                                     "MetaRight",
                                     "ContextMenu",
                                     "ControlRight",
                                     "PrintScreen",
                                     "ScrollLock",
                                     "Pause",
                                     "Insert",
                                     "Home",
                                     "PageUp",
                                     "Delete",
                                     "End",
                                     "PageDown",
                                     "ArrowUp",
                                     "ArrowLeft",
                                     "ArrowDown",
                                     "ArrowRight",
                                     "NumLock",
                                     "NumpadDivide",
                                     "NumpadMultiply",
                                     "NumpadSubtract",
                                     "Numpad7",
                                     "Numpad8",
                                     "Numpad9",
                                     "NumpadAdd",
                                     "Numpad4",
                                     "Numpad5",
                                     "Numpad6",
                                     "Numpad1",
                                     "Numpad2",
                                     "Numpad3",
                                     "NumpadEnter",
                                     "Numpad0",
                                     "NumpadDecimal",
                                     "IntlBackslash"};

// A key a player can bind must be one both front ends report, and what they report must be a
// name a binding accepts: otherwise a binding saved in one would be dead in the other.
TEST(KeyNamesTest, TheWindowAndThePageReportTheSameBindableKeys) {
  // Taking begin and end from two separate calls works only while KnownKeyNames returns a
  // reference to one lasting container. If it returned a copy, the two iterators would belong to
  // different objects.
  const std::set<std::string> known(KnownKeyNames().begin(), KnownKeyNames().end());
  // Sets, because several keys may share a name: Enter and NumpadEnter both report Enter, and that
  // must count once.
  std::set<std::string> desktop, page;
  // Runs through the numbers SDL leaves unassigned as well, so KeyOf has to answer with an empty
  // name for those. The name is a view, and emplace copies its characters into a string the set
  // owns.
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    if (std::string_view name = SdlInput::KeyOf(static_cast<SDL_Scancode>(code)); !name.empty())
      desktop.emplace(name);
  // Only codes in the list above are tried. When a new key becomes bindable, its browser code has
  // to be in that list too, or the page's set comes out one name short and the comparison below
  // fails.
  for (const char* code : kBrowserCodes)
    if (std::string_view name = KeyNameOfBrowserCode(code); !name.empty()) page.emplace(name);
  // Each side is compared with the known names and not with the other side, so a failure shows
  // which front end differs. A key that both of them forgot would fail twice, where comparing them
  // with each other would pass.
  EXPECT_EQ(desktop, known);
  EXPECT_EQ(page, known);
}

// The test above compares only whole sets, so two keys with their names swapped would still pass
// it. This one pins single codes to their names.
TEST(KeyNamesTest, BrowserCodesByTheirBindingsName) {
  struct Case {
    const char* code;
    const char* name;
  };
  // Letters and digits lose their prefix, so KeyW becomes W and Digit0 becomes 0. A number pad
  // digit keeps a name of its own, Keypad5, so it can be bound apart from the 5 in the top row.
  // Right and left Shift are not told apart: ShiftRight gives plain Shift. The near misses matter
  // as much: F has no number, F13 is past the last function key in use, and KeyWW has a letter too
  // many, so matching the start of a code is not enough.
  for (const Case& c :
       {Case{"KeyW", "W"}, Case{"Digit0", "0"}, Case{"Numpad5", "Keypad5"},
        Case{"NumpadEnter", "Enter"}, Case{"ShiftRight", "Shift"}, Case{"Equal", "Equals"},
        Case{"F12", "F12"}, Case{"ArrowLeft", "Left"},
        // Not keys the game names: the page keeps them.
        Case{"F", ""}, Case{"F13", ""}, Case{"KeyWW", ""}, Case{"MetaLeft", ""}, Case{"", ""}})
    EXPECT_EQ(KeyNameOfBrowserCode(c.code), c.name) << c.code;
}

TEST(KeyNamesTest, EveryPadButtonTheWindowReportsCanBeBound) {
  const std::set<std::string> known(KnownPadButtonNames().begin(), KnownPadButtonNames().end());
  std::set<std::string> reported;
  // Each SDL button number goes through two steps, first to the game's own button and then to that
  // button's name. A button without a name is skipped, as the keys are.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (std::string_view name = PadButtonName(SdlInput::PadButtonOf(static_cast<Uint8>(b)));
        !name.empty())
      reported.emplace(name);
  // Equality also covers the other direction: a name the player could bind but no SDL button
  // produces would fail here.
  EXPECT_EQ(reported, known);
}

}  // namespace
}  // namespace furrow::desktop_test
