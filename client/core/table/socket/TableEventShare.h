#pragma once
// The table's share of the pushed events: subscribed for the whole run, it stores what each push brings in the
// session and hands it to the table controller on screen, if any. A push about another room than the session's
// (a table left behind, or never shown) is logged and dropped, and so is one too broken to act on.

#include <string_view>
#include <utility>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/session/SocketEventIntegration.h"
#include "client/core/table/socket/TableController.h"
#include "client/core/table/socket/TablePushes.h"
#include "client/core/table/socket/TableSessionHooks.h"

namespace tarvolo {

class TableEventShare final : public SocketEventShare {
 public:
  static constexpr std::string_view placeBetSfx = "placeBetSfx";

  // Both outlive the share. `sessions` hears of the player's own leave that a leave push confirms.
  TableEventShare(GameManager& manager, GameData& data, TableSessionHooks sessions = {})
      : manager_(manager), data_(data), sessions_(std::move(sessions)) {}

  void Subscribe(const SocketEventRun& run) override;

 private:
  void OnJoinRoom(const JoinPush& joined) const;
  void OnLeaveRoom(const LeavePush& left) const;
  void OnGameStatusChange(const StatusPush& changed) const;
  void OnUpdatePlayerCards(const CardsPush& cards) const;
  void OnPlayerTurnChange(const TurnPush& turn) const;
  void OnPlayerAction(const ActionPush& acted) const;
  void OnSideShowRequestAccepted(const SideShowPush& shown) const;
  void OnReceiveMessage(const ChatPush& said) const;

  // Whether a push naming `roomId` is about the session's table; a push that names none is.
  bool ForThisTable(std::string_view event, std::string_view roomId) const;
  // The controller on screen, or null.
  TableController* Shown() const;
  // The controller on screen for an event that needs one; null (logged) when no table is shown.
  TableController* Table(std::string_view event) const;

  GameManager& manager_;
  GameData& data_;
  TableSessionHooks sessions_;
  const ScreenRegistry* screens_ = nullptr;
};

}  // namespace tarvolo
