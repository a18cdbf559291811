#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace furrow {

class PrefsStore;

struct AutoplayOptions {
  enum class Ads { Fill, NoFill, Flaky, Offline, Capped };
  // Who drives the levels: the autopilot reads the level's objects; the guide driver reads
  // only the screen and presses keys.
  enum class Driver { Autopilot, Guide };

  std::string contentDir;
  std::unique_ptr<PrefsStore> prefs;  // the store to play on (default: a fresh one in memory)
  std::string analyticsFile;          // analytics events are appended here when set
  int firstLevel = 0;                 // level indices to play, 0-based, inclusive
  int lastLevel = 14;
  int vehicle = 0;  // the vehicle to select (bought when affordable)
  int mode = 0;     // the mode chosen in the main menu
  Ads ads = Ads::Fill;
  Driver driver = Driver::Autopilot;
  double step = 0.02;           // seconds of game time a frame
  double speed = 0;             // 0: as fast as possible; 1: real time
  unsigned seed = 1;            // for flaky ads
  double levelTimeLimit = 900;  // seconds of game time a level may take
  double menuTimeLimit = 120;   // and a menu screen
  bool flushEachLine = false;   // someone reads the lines as they come (a pipe or a terminal)
  // Every frame, no control or text within a finger of a showing banner (BannerClearance);
  // a test's oracle, so it costs the road nothing unless asked for.
  bool checkBanners = false;
};

// Plays the road from "Splash" as a player would: collects the daily reward, chooses a mode,
// selects a vehicle in the garage, picks the level in the level selection, then in each level
// confirms objective panels, drives to each step, works each field until the bar ends it and
// presses next. It acts only through buttons and the vehicle's inputs. Prints one line for
// each thing a player would notice; with the guide driver also each level's time and their
// sum. Returns 0 when every level asked for was finished and no control came near a banner
// that was showing.
// `gameSeconds`, when given, receives the game time the run took.
int RunAutoplay(AutoplayOptions options, std::ostream& out, double* gameSeconds = nullptr);

}  // namespace furrow
