#pragma once

// Grid directives: repeated content (a field's cells) written once and expanded as it is read.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_read_state.h"

namespace furrow {

// A grid directive while it is read: its settings, and its one cell read as an object.
struct GridRead {
  nlohmann::json settings = nlohmann::json::object();
  ObjectDesc cell;
  bool hasBody = false;  // "grid" held an object
  bool hasCell = false;
  bool cellRead = false;   // the cell was an object
  bool cellNamed = false;  // the cell wrongly has a "name"
  int cellLateName = -1;
};

// Checks the grid's settings and appends its cells to `into`; `where` is the grid's place in
// messages. False when the cells would make the scene hold too many objects.
bool ExpandGrid(GridRead& grid, const std::string& file, const std::string& where, ReadState& state,
                std::vector<ObjectDesc>& into);

}  // namespace furrow
