/*
 * Gives each dependency status a fixed name for log messages.
 */
#include "game/server/analytics_service.h"

namespace tulvi::game::server {

std::string_view DependencyStatusName(EDependencyStatus status) {
  // There is no default case, so compilers that check enum switches can warn when a new status is
  // not handled.
  switch (status) {
    case EDependencyStatus::Available:
      return "Available";
    case EDependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case EDependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case EDependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case EDependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case EDependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case EDependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case EDependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

}  // namespace tulvi::game::server
