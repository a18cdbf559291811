/*
 * Turns scenario words into JSON values, prints them for reports and compares them with a
 * tolerance that reaches into nested arrays.
 */
#include "app/scenario_values.h"

#include <cmath>

namespace furrow {

using nlohmann::json;

json ScenarioValue(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::exception&) {  // not JSON, or a number beyond a double
    return text;
  }
}

std::string Shown(const json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

bool SameValue(const json& actual, const json& expected) {
  // Both sides become doubles, so 1 and 1.00005 agree.
  if (actual.is_number() && expected.is_number())
    return std::fabs(actual.get<double>() - expected.get<double>()) < 1e-4;
  if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!SameValue(actual[i], expected[i])) return false;
    return true;
  }
  // Arrays of unequal length and numbers inside objects end here, without tolerance.
  return actual == expected;
}

}  // namespace furrow
