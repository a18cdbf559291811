#pragma once

#include <optional>
#include <string>

namespace furrow {

class PrefsStore;

// When to tell the player that their progress is not being saved, and why: once when the
// store's trouble starts or its reason changes, and again if it comes back after saving
// worked. The store's own log line says the same with the file's name.
class SaveNotice {
 public:
  // How long a window shows it.
  static constexpr double kShownSeconds = 8;

  // The line to tell now, if there is a new one.
  std::optional<std::string> Check(const PrefsStore& store);

 private:
  std::string told_;
};

}  // namespace furrow
