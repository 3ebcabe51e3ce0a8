#pragma once
// The private-table lobby lists the home screen asks for when the player turns to private tables: the free-chip
// list and the real-money list of a variant, each kept in the session data when answered 200.

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/SocketSession.h"
#include "common/wire/Enumerations.h"

namespace tarvolo {

struct PrivateLobbyRequestsPorts {
  SocketSession& socket;
  CommonViews& views;
  GameManager& manager;
  GameData& data;
};

class PrivateLobbyRequests {
 public:
  explicit PrivateLobbyRequests(PrivateLobbyRequestsPorts ports) : ports_(ports) {}

  // "FREEMIUM_GET_PRIVATE_LOBBIES": the answer replaces the free-chip private lobby list.
  void EmitGetFreemiumPrivateLobbies();
  // "REAL_MONEY_GET_PRIVATE_LOBBIES" for the current variant: the answer replaces that variant's list.
  void EmitGetRealMoneyPrivateLobbies();
  // The real-money private lobby list of a variant.
  RealMoneyPrivateLobbyList& RealMoneyList(GameMode mode);

 private:
  // Shows a refused answer's message; true when the answer is 200.
  bool Accepted(const ReplyEnvelope& reply);

  PrivateLobbyRequestsPorts ports_;
};

}  // namespace tarvolo
