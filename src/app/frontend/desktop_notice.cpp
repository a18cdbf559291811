/*
 * Keeps one line of text with a deadline; a later Show replaces both at once.
 */
#include "app/frontend/desktop_notice.h"

namespace furrow {

void DesktopNotice::Show(std::string text, double now, double seconds) {
  text_ = std::move(text);
  until_ = now + seconds;
}

std::string DesktopNotice::Current(double now) const {
  return now < until_ ? text_ : std::string();
}

}  // namespace furrow
