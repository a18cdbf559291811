/*
 * Turns dependency statuses into names and back. The switch is the only table of names, and the
 * reverse lookup searches it by trying the enum's values in turn.
 */
#include "platform/analytics/dependency_status.h"

namespace furrow {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a number cast to the enum that matches no enumerator, such as 99.
  return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name) {
  // Counts on the values running from 0 without gaps and on UnavailableOther staying last: a
  // status added after it would not be found by name.
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i)
    if (DependencyStatusName(static_cast<DependencyStatus>(i)) == name)
      return static_cast<DependencyStatus>(i);
  return std::nullopt;
}

}  // namespace furrow
