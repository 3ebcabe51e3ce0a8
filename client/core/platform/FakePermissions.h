#pragma once
// Permissions for tests: the test grants or refuses, and a request may grant at once (the user says yes).

#include <set>
#include <vector>

#include "client/core/platform/PermissionsPort.h"

namespace tarvolo {

class FakePermissions final : public PermissionsPort {
 public:
  bool HasPermission(Permission permission) const override { return granted.contains(permission); }
  void RequestPermission(Permission permission) override {
    requests.push_back(permission);
    if (grantOnRequest) granted.insert(permission);
  }

  std::set<Permission> granted;
  bool grantOnRequest = false;
  std::vector<Permission> requests;
};

}  // namespace tarvolo
