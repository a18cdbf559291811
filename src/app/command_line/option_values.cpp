/*
 * Reads numbers with std::from_chars, which ignores the locale and reports overflow as an error,
 * and words the refusal of a bad value.
 */
#include "app/command_line/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace furrow {

std::optional<long long> ReadWholeInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character it cannot use, so "12x" succeeds unless the
  // end is compared too.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<double> ReadWholeReal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan" as doubles.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string RefusedValue(std::string_view option, std::string_view value,
                         std::string_view allowed) {
  std::string line(option);
  line += " \"";
  for (unsigned char c : value) {
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable. A newline becomes \x0a,
    // so the refusal stays on one line.
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      line += escaped;
    } else {
      line += static_cast<char>(c);
    }
  }
  line += "\" is not valid (";
  line += allowed;
  line += ")";
  return line;
}

}  // namespace furrow
