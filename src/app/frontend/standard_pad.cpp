/*
 * Turns snapshots of a gamepad's state into the router's change events by comparing each with the
 * one before. Buttons are reported when they cross the press threshold, the triggers and stick
 * whenever their value differs.
 */
#include "app/frontend/standard_pad.h"

namespace furrow {

namespace {

constexpr float kPressed = 0.5f;  // an analog button counts as down past half way

struct Named {
  int index;
  PadButton button;
};
// Indices 6 and 7 are left out because the triggers are reported as axes.
constexpr Named kButtonsRead[] = {
    {0, PadButton::A},
    {1, PadButton::B},
    {2, PadButton::X},
    {3, PadButton::Y},
    {4, PadButton::LeftShoulder},
    {5, PadButton::RightShoulder},
    {8, PadButton::Back},
    {9, PadButton::Start},
    {10, PadButton::LeftStick},
    {11, PadButton::RightStick},
    {12, PadButton::DpadUp},
    {13, PadButton::DpadDown},
    {14, PadButton::DpadLeft},
    {15, PadButton::DpadRight},
};
constexpr int kLeftTrigger = 6;
constexpr int kRightTrigger = 7;

}  // namespace

void StandardPad::Read(const State& now, InputRouter& router) {
  for (const Named& named : kButtonsRead) {
    const bool down = now.buttons[named.index] > kPressed;
    // Moving from 0.6 to 0.9 reports nothing; from 0.5 to 0.6 reports a press.
    if (down != (last_.buttons[named.index] > kPressed))
      router.PadButtonChanged(named.button, down);
  }
  if (now.buttons[kLeftTrigger] != last_.buttons[kLeftTrigger])
    router.PadAxisMoved(PadAxis::TriggerLeft, now.buttons[kLeftTrigger]);
  if (now.buttons[kRightTrigger] != last_.buttons[kRightTrigger])
    router.PadAxisMoved(PadAxis::TriggerRight, now.buttons[kRightTrigger]);
  if (now.leftX != last_.leftX) router.PadAxisMoved(PadAxis::LeftX, now.leftX);
  // Stored last, since every comparison above needs the previous snapshot.
  last_ = now;
}

}  // namespace furrow
