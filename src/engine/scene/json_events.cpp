/*
 * Helps the JSON parser with two text scans: whether UTF-8 checking can be skipped, and where a
 * failed parse stopped.
 */
#include "engine/scene/json_events.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace furrow {

using nlohmann::json;

bool IsAscii(const std::string& text) {
  unsigned char high = 0;
  // Merging all bytes keeps any set top bit, so one comparison at the end suffices.
  for (char c : text) high |= static_cast<unsigned char>(c);
  return high < 0x80;
}

// "line 3, column 12, near 1e400,": where the parse stopped and a little of what is there.
std::string LineAndColumn(const std::string& text, std::size_t at) {
  at = std::min(at, text.size());
  auto before = text.begin() + static_cast<std::ptrdiff_t>(at);
  std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), before, '\n'));
  auto lineStart = std::find(std::make_reverse_iterator(before), text.rend(), '\n').base();
  std::size_t column = static_cast<std::size_t>(before - lineStart) + 1;
  std::string near = text.substr(at, 20);
  near = near.substr(0, near.find('\n'));
  std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
  return near.empty()
             ? where
             : where + ", near " + json(near).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace furrow
