#pragma once

#include <string>

namespace furrow {

// The desktop's clipboard, offered by a front end.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace furrow
