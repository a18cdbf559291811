#pragma once

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

namespace furrow::testing_support {

// A parameterised case's name in ctest, made from any words: each run of letters and digits
// starts with a capital ("sowing or harvesting" -> "SowingOrHarvesting"), "-" before a
// number is kept as "Minus" ("-7" -> "Minus7"), everything else falls away.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(words[i]);
    if (std::isalnum(c)) {
      name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
      wordStart = false;
      continue;
    }
    if (c == '-' && i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1])))
      name += "Minus";
    wordStart = true;
  }
  return name.empty() ? "Empty" : name;
}

// A number for a case's name, to tenths: -0.9 -> "Minus0p9", 80 -> "80".
inline std::string CaseNumber(float value) {
  const long tenths = std::lround(std::fabs(value) * 10);
  std::string name = (value < 0 ? "Minus" : "") + std::to_string(tenths / 10);
  if (tenths % 10 != 0) name += "p" + std::to_string(tenths % 10);
  return name;
}

}  // namespace furrow::testing_support
