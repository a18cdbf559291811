#pragma once

#include <string>

namespace furrow {

// The game in the page: a WebGL 2 context on the page's canvas drawn by the desktop's renderer
// and UI renderer, the world run in fixed 0.02 s frames paced by the browser's animation
// frames (FrameStepper), the web platform behind the game's interfaces (progress and analytics
// in local storage, the browser's clock, reachability, share, new tabs, wake lock), and
// mouse, keyboard and touch through the input router.
//
// The address's query tunes it for tests and benchmarks: `step` runs one fixed frame per
// animation frame (as the desktop's --step), `until=N` holds the game after frame N (the page
// may raise furrowPage.until), `scene=NAME` starts there, `fresh` starts from an empty store
// without touching the saved one.
class WebApp {
 public:
  // Starts the game: false (and logged) when the page has no WebGL 2; the types, the renderer,
  // the game and its first scene are made in the page's next tasks (a first scene that cannot be
  // loaded is logged). The app then lives as long as the page.
  static bool Start(const std::string& query);
};

}  // namespace furrow
