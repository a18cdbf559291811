#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace furrow {

// Command-line values are read whole: "1abc", " 1", "0x10" and "1e308" as an integer are not
// numbers, and neither are nan nor infinity.
std::optional<long long> ReadWholeInteger(std::string_view text);
std::optional<double> ReadWholeReal(std::string_view text);

// The one line that refuses an option's value: the option, the value as given (quoted, with
// unprintable bytes escaped) and what is allowed.
std::string RefusedValue(std::string_view option, std::string_view value, std::string_view allowed);

}  // namespace furrow
