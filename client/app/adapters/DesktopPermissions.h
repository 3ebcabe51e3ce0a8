#pragma once
// Permissions on a desktop system: nothing is asked of the user, so everything counts as granted.

#include "client/core/platform/PermissionsPort.h"

namespace tarvolo::qt {

class DesktopPermissions final : public PermissionsPort {
 public:
  bool HasPermission(Permission) const override { return true; }
  void RequestPermission(Permission) override {}
};

}  // namespace tarvolo::qt
