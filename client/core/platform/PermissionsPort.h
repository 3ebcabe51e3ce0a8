#pragma once
// The device's runtime permissions. A request shows the system's question (where the platform has one); the answer
// shows in HasPermission later, never before the request returns.

#include <string_view>

namespace tarvolo {

enum class Permission { FineLocation, Notifications };

// The platform's name of a permission ("android.permission.ACCESS_FINE_LOCATION", ...).
constexpr std::string_view PermissionName(Permission permission) {
  switch (permission) {
    case Permission::FineLocation:
      return "android.permission.ACCESS_FINE_LOCATION";
    case Permission::Notifications:
      return "android.permission.POST_NOTIFICATIONS";
  }
  return "";
}

class PermissionsPort {
 public:
  virtual ~PermissionsPort() = default;

  virtual bool HasPermission(Permission permission) const = 0;
  virtual void RequestPermission(Permission permission) = 0;
};

}  // namespace tarvolo
