/*
 * Turns one grid directive into rows times columns copies of its cell, appended row by row. Bad
 * settings go to the shared read state as problems while the function still returns true, so the
 * caller can carry on and gather more of them. Only a refused object count returns false, and that
 * is asked before the first copy is made.
 */
#include "engine/scene/scene_grid.h"

#include "engine/scene/scene_json.h"
#include "engine/scene/scene_values.h"

namespace furrow {

using nlohmann::json;
using namespace scene_values;

bool ExpandGrid(GridRead& grid, const std::string& file, const std::string& where, ReadState& state,
                std::vector<ObjectDesc>& into) {
  const json& g = grid.settings;
  auto Problem = [&](const std::string& at, const std::string& what) {
    state.Problem(file, at, what);
  };
  for (auto& [key, value] : g.items())
    if (key != "rows" && key != "columns" && key != "spacing" && key != "origin" && key != "name")
      Problem(where, "unknown grid key \"" + key + "\"");
  // Gives 0 for a bad value, which no accepted value can be, so rows and columns both get reported
  // before the expansion is skipped.
  auto count = [&](const char* key) {
    auto it = g.find(key);
    if (it == g.end() || !IsInt32(*it) || it->get<int>() < 1 || it->get<int>() > 1000) {
      Problem(where, std::string("\"") + key + "\" must be a whole number from 1 to 1000");
      return 0;
    }
    return it->get<int>();
  };
  int rows = count("rows");
  int columns = count("columns");
  auto spacing = g.find("spacing");
  if (spacing == g.end() || !AreFloats(*spacing, 2)) {
    Problem(where, "\"spacing\" must be [along x, along z]");
    return true;
  }
  Vector3 origin;
  if (auto it = g.find("origin"); it != g.end()) {
    if (!IsVector3(*it)) {
      Problem(where, "\"origin\" must be [x, y, z]");
      return true;
    }
    origin = scene_json::ToVector3(*it);
  }
  auto nameIt = g.find("name");
  if (nameIt == g.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty()) {
    Problem(where, "\"name\" must name the cells");
    return true;
  }
  if (!grid.hasCell) {
    Problem(where, "\"cell\" must describe one cell");
    return true;
  }
  std::string name = nameIt->get<std::string>();
  if (grid.cellLateName >= 0)
    state.lateNames[static_cast<std::size_t>(grid.cellLateName)] = name + "_0_0";
  if (!grid.cellRead || rows == 0 || columns == 0) return true;
  if (grid.cellNamed) Problem(where, "a grid cell takes its name from the grid");
  // The product covers all cells: 3 rows of 4 columns, with ObjectsIn giving 2, ask for 24.
  if (!state.Count(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) *
                   ObjectsIn(grid.cell)))
    return false;
  float dx = (*spacing)[0].get<float>(), dz = (*spacing)[1].get<float>();
  // The cell is checked once; every cell shares its component values.
  ObjectDesc& cell = grid.cell;
  Vector3 base = cell.position;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      ObjectDesc copy = cell;
      copy.name = name + "_" + std::to_string(r) + "_" + std::to_string(c);
      // With origin (10, 0, 0), a cell at (0, 1, 0) and spacing [2, 3], row 1, column 2 lands at
      // (14, 1, 3) and its name ends in "_1_2".
      copy.position = origin + base + Vector3{c * dx, 0, r * dz};
      into.push_back(std::move(copy));
    }
  return true;
}

}  // namespace furrow
