#pragma once

#include <string>

namespace furrow {

// A short line the window shows for a few seconds to say what a button did where nothing else
// shows it ("Link copied", "Opened in your browser").
class DesktopNotice {
 public:
  static constexpr double kSeconds = 2.5;

  void Show(std::string text, double now, double seconds = kSeconds);
  // The line to show at `now`; empty once its time is up.
  std::string Current(double now) const;

 private:
  std::string text_;
  double until_ = -1;
};

}  // namespace furrow
