#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/frontend/input_router.h"
#include "engine/core/object.h"

namespace furrow {

class Button;
class GameObject;
class SimulatedAdNetwork;
class World;

// Drives a level as a player who reads only the screen: the guide's arrow and distance, the
// objective line, the bar's label, and the panels' buttons. It holds and lets go of the
// driving keys and clicks buttons through the window's input path (InputRouter), and makes
// up its mind at a person's pace, every `kDecisionSeconds` of game time.
class GuideDriver {
 public:
  static constexpr double kDecisionSeconds = 0.2;

  GuideDriver(World& world, SimulatedAdNetwork& ads);

  // Once a frame, before the frame runs; `now` is the game time. Returns a line to print
  // when the driver clicked something a player would notice, else an empty string.
  std::string Tick(double now);
  // Lets go of every key (a new level, or a menu).
  void LetGo();
  // Clicks the button where it shows, as a pointer would; false when it cannot be clicked or
  // something else covers its middle.
  bool Click(Button* button);

 private:
  struct Seen {
    bool driving = false;  // the guide is up: no panel, the vehicle is the player's
    float arrowDegrees = 0;
    int metres = -1;
  };
  Seen Look();
  std::string ClickPanels(double now);
  void Hold(std::string_view key, bool down);
  void Drive(const Seen& seen, double now);

  World& world_;
  InputRouter input_;
  double nextDecision_ = 0;
  std::map<std::string, bool, std::less<>> held_;  // by key name
  // Being stuck is told by the distance not shrinking while the arrow points the same way.
  int closest_ = -1;
  double closestAt_ = 0;
  double reverseUntil_ = -1;
  float reverseSteer_ = 0;
  int pulse_ = 0;  // decisions taken, for the throttle's pulses
};

}  // namespace furrow
