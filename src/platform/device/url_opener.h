#pragma once

#include <string>

namespace furrow {

// Hands a URL ("market://...", "https://...") to whatever the system opens it with.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

}  // namespace furrow
