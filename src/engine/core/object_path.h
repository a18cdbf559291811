#pragma once

#include <string_view>

namespace furrow {

// Reads an object path such as "/Canvas/Pause/Resume" one name at a time.
class ObjectPath {
 public:
  explicit ObjectPath(std::string_view path)
      : rest_(path), absolute_(!path.empty() && path.front() == '/') {
    if (absolute_) rest_.remove_prefix(1);
  }

  // Only paths from a root name anything.
  bool absolute() const { return absolute_; }
  bool AtEnd() const { return rest_.empty(); }
  std::string_view Next() {
    std::size_t slash = rest_.find('/');
    std::string_view part = rest_.substr(0, slash);
    rest_ = slash == std::string_view::npos ? std::string_view() : rest_.substr(slash + 1);
    return part;
  }

 private:
  std::string_view rest_;
  bool absolute_;
};

}  // namespace furrow
