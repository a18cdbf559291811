#pragma once

#include <optional>

namespace furrow {

// A calendar date on the device's local clock.
struct LocalDate {
  int year = 2024;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfYear = 1;  // 1..366

  // Nullopt when the date does not exist (for example 2023-02-29).
  static std::optional<LocalDate> FromYmd(int year, int month, int day);
  // The local date now.
  static LocalDate Today();
  static bool IsLeapYear(int year);
  bool operator==(const LocalDate&) const = default;
};

}  // namespace furrow
