#pragma once

#include <map>
#include <string>

namespace furrow {

class Text;

// Makes a counter's rise visible: a label marked `countUp` whose number grows is shown counting
// from the old number to the new one; a number that falls (coins spent) is shown at once.
class NumberTicker {
 public:
  static constexpr double kSeconds = 1.0;

  // What to show for `text` at `now`, in unscaled seconds.
  std::string Shown(const Text& text, double now);
  // Forgets labels not shown since the last call, so a new label is never taken for an old one.
  void EndFrame();

 private:
  struct Count {
    long long from = 0, to = 0;
    double start = 0;
    bool seen = true;
  };
  std::map<const Text*, Count> counts_;
};

}  // namespace furrow
