#pragma once
// The session login of every connect and resume: the "LOGIN" reply (and a "GET_PROFILE" refresh) leaves the user
// in the session and either puts a seated player back at an unfinished game or shows the home screen. A 503
// shows the maintenance view; any other failure logs the player out with the server's message.

#include <functional>
#include <optional>
#include <string>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/LogoutFlow.h"
#include "client/core/ui/common/Navigation.h"
#include "client/core/ui/common/SocketSession.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// The game a login reply says the player is still part of; each present identifier is in the session already.
struct UnfinishedGame {
  std::optional<std::string> tourneyId;
  std::optional<std::string> roomId;
  bool operator==(const UnfinishedGame&) const = default;
};

struct SessionLoginPorts {
  CommonViews& views;
  Navigation& navigation;
  SocketSession& socket;
  LogoutFlow& logout;
  GameManager& manager;
  GameData& data;
  // Refreshes the home screen's header, when the home screen is on screen.
  std::function<void()> refreshHome;
};

class SessionLogin {
 public:
  static constexpr runtime::Duration kFailureMessage = std::chrono::seconds(7);

  // Takes the replies of the socket session's "LOGIN" for as long as it lives.
  explicit SessionLogin(SessionLoginPorts ports);
  ~SessionLogin();
  SessionLogin(const SessionLogin&) = delete;
  SessionLogin& operator=(const SessionLogin&) = delete;

  // Emits "GET_PROFILE"; only a 200 reply is acted on, as a login reply with `LoadingStop` as from-login.
  void UpdateUserDetail(bool LoadingStop);
  void OnLoginOrGetDetails(const Json& reply, bool fromLogin);

  using RejoinHook = std::function<void(const UnfinishedGame& game)>;
  // Who puts the player back at an unfinished game: the tournament first, then the room as a rejoin.
  void SetRejoin(RejoinHook rejoin) { rejoin_ = std::move(rejoin); }

 private:
  // Going home twice in a row (after a round, then from the login reply) loads the scene once.
  void GoHome(bool fromLogin);

  SessionLoginPorts ports_;
  RejoinHook rejoin_;
  runtime::Lifetime alive_;
};

}  // namespace tarvolo
