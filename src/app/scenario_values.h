#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace furrow {

// A value as a scenario writes it: JSON when it parses, otherwise the bare word as a string.
nlohmann::json ScenarioValue(const std::string& text);
// A value as a report shows it: strings without quotes.
std::string Shown(const nlohmann::json& value);
// Numbers (also inside arrays) agree to 1e-4; everything else exactly.
bool SameValue(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace furrow
