#pragma once

#include <optional>
#include <string_view>

namespace furrow {

// The outcome of the analytics SDK's dependency check.
enum class DependencyStatus : int {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther
};

// "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);
// The status of that name; nullopt for a name no status has.
std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name);

}  // namespace furrow
