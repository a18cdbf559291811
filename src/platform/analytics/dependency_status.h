#pragma once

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

}  // namespace furrow
