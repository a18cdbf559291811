#pragma once

#include <optional>
#include <string>
#include <vector>

namespace furrow {

// How `furrow desktop` (and `furrow play`) run the window.
struct DesktopOptions {
  std::string contentDir;
  std::optional<std::string> dataDir;  // as main's --data-dir
  bool fresh = false;                  // a fresh store in memory; the saved one is left alone
  std::string scene;                   // start here instead of the build list's first scene
  int frames = 0;                      // stop after this many frames (0: run until closed)
  std::string screenshot;              // write the last frame here as PNG
  // Game time a frame, one frame per window frame, for pictures that come out the same on every
  // run (0: frames of 0.02 s paced by the wall clock).
  double step = 0;
  // Buttons pressed as a player would, by object path, at the start of a frame; "ad-close"
  // closes the full-screen ad; "load:SCENE" switches scenes as a scene's own code would;
  // "PATH:Type.Method[:NUMBER]" calls a component's method.
  struct Press {
    int frame = 0;
    std::string target;
  };
  std::vector<Press> presses;
  // Every ad unit fills at once, as in the headless runner, instead of the console's caps.
  bool uncappedAds = false;
  // Frames a second, frame time and draw calls printed once a second.
  bool stats = false;
  // The scene's samples a pixel as --msaa asks: 0, 2, 4 or 8; nothing for auto (the renderer
  // picks by the context).
  std::optional<int> msaa;
  // The texts' language instead of the settings file's: "en", "de" or "auto".
  std::optional<std::string> language;
  int width = 1280;
  int height = 720;
};

}  // namespace furrow
