/*
 * Shows count-up labels part way between their old and new numbers, keeping one running count per
 * label address. Shown marks a count as seen; EndFrame drops the unmarked ones, so it belongs
 * after all of a frame's Shown calls.
 */
#include "app/frontend/number_ticker.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/ui/text.h"

namespace furrow {

namespace {

// The label's whole number, when it is nothing but one.
bool ReadNumber(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 15) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace

std::string NumberTicker::Shown(const Text& text, double now) {
  std::string visible = text.ShownText();
  long long value = 0;
  if (!text.countUp || !ReadNumber(visible, value)) return visible;
  auto [it, fresh] = counts_.try_emplace(&text, Count{value, value, now, true});
  Count& c = it->second;
  c.seen = true;
  double t = std::clamp((now - c.start) / kSeconds, 0.0, 1.0);
  // Eases out: half way through the time, a rise from 100 to 200 already shows 175.
  long long showing = c.from + static_cast<long long>((c.to - c.from) * (1 - (1 - t) * (1 - t)));
  // The number on screen is worked out before the count is replaced, so a second rise continues
  // from it without a jump.
  if (!fresh && value != c.to) {
    c = value > c.to ? Count{showing, value, now, true} : Count{value, value, now, true};
    showing = c.from;
  }
  return std::to_string(showing);
}

void NumberTicker::EndFrame() {
  for (auto it = counts_.begin(); it != counts_.end();)
    if (it->second.seen) {
      it->second.seen = false;
      ++it;
    } else {
      it = counts_.erase(it);
    }
}

}  // namespace furrow
