/*
 * Builds calendar dates, either from a checked year, month and day or from the local clock, both
 * with a day of the year that starts at 1.
 */
#include "platform/device/local_date.h"

#include <ctime>

namespace furrow {
namespace {

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && LocalDate::IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

}  // namespace

bool LocalDate::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<LocalDate> LocalDate::FromYmd(int year, int month, int day) {
  // The month range is tested before DaysInMonth, which uses the month as a table index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  // Adds the lengths of the earlier months: 2024-03-01 gives 1 + 31 + 29 = 61.
  int dayOfYear = day;
  for (int m = 1; m < month; ++m) dayOfYear += DaysInMonth(year, m);
  return LocalDate{year, month, day, dayOfYear};
}

LocalDate LocalDate::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900, and months and days of the year from zero.
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_yday + 1};
}

}  // namespace furrow
