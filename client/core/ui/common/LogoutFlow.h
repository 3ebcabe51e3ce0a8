#pragma once
// How the user leaves the session: the logout flow ("auth/logout" behind the loading view, then the stored user
// reset and the login screen), the reset of the stored user, and the way out after a refused token.

#include "client/core/model/GameManager.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/ui/common/ApiClient.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/Navigation.h"
#include "client/core/ui/common/SocketSession.h"

namespace tarvolo {

struct LogoutFlowPorts {
  runtime::Runtime& runtime;
  CommonViews& views;
  ApiClient& api;
  SocketSession& socket;
  Navigation& navigation;
  GameManager& manager;
};

class LogoutFlow {
 public:
  explicit LogoutFlow(LogoutFlowPorts ports) : ports_(ports) {}
  LogoutFlow(const LogoutFlow&) = delete;
  LogoutFlow& operator=(const LogoutFlow&) = delete;

  // One flow at a time: loading view on, a pause, then "auth/logout" with the token and device. 200 (or 401)
  // stops the socket, resets the stored user and ends on the login screen; any other answer keeps the user in.
  void Logout();
  // The stored user's preferences back at their reset values, then every stored setting deleted.
  void ResetUserData();
  // A REST call's 401: "Unauthenticated request", the stored user reset, the login screen.
  void ShowUnauthenticated();

 private:
  void Run();

  LogoutFlowPorts ports_;
  runtime::Lifetime lifetime_;
  bool underWay_ = false;
};

}  // namespace tarvolo
