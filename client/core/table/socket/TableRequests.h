#pragma once
// The table's requests over the socket session: a room (free-chip, real-money, private), joining and leaving it,
// starting a private table, every move, and chat; and the rejoin of an unfinished table after the session logs
// in again. Each request starts with "UserId" and "DeviceId", then its own keys in a fixed order. An
// acknowledgement that is not 200 shows the server's message and takes the loading view down; the state written
// so far stays and nothing is retried.

#include <functional>
#include <string>
#include <string_view>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/table/model/TableEvents.h"
#include "client/core/table/socket/TableSessionHooks.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/Navigation.h"
#include "client/core/ui/common/SocketSession.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

struct TableRequestsPorts {
  SocketSession& socket;
  CommonViews& views;
  Navigation& navigation;
  GameManager& manager;
  GameData& data;
  TableSessionHooks sessions = {};
};

class TableRequests {
 public:
  // Runs after a move's 200 acknowledgement only.
  using Continuation = std::function<void()>;
  // Gets an acknowledgement's status and message, whatever the status (401 aside).
  using Answer = std::function<void(int statusCode, const std::string& message)>;

  static constexpr std::string_view kMoveFailed = "Something went wrong";

  explicit TableRequests(TableRequestsPorts ports) : ports_(ports) {}
  TableRequests(const TableRequests&) = delete;
  TableRequests& operator=(const TableRequests&) = delete;

  // --- a seat: each room request's 200 names the room, which is joined at once ---
  void EmitReqestRoom_Freemium();
  void EmitPaidRequstRoom();
  void EmitReqestRoom_PrivateRoom();
  void EmitRealMoneyPrivateRoomCreate();
  // Joins by the private room code at a private table, otherwise by the room. The 200 stores the table and
  // loads the variant's table scene, anew when a rejoin finds it shown.
  void EmitJoinRoom(bool isRejoin);
  // The 200 forgets the table and goes home.
  void EmitLeaveRoom();
  void EmitStartGame_PrivateRoom();

  // --- moves ---
  void PlayerActionPack(Continuation callBack);
  void PlayerActionChal(int betAmount, bool isChal2x, Continuation callBack);
  // `chaalAmount` is the round's current chaal amount.
  void PlayerActionSideShowRequest(int chaalAmount, Continuation callBack);
  void PlayerActionSideShowRequestAccpetReject(bool IsAccepted, Continuation callBack);
  void PlayerActionShowRequest(int chaalAmount, Continuation callBack);
  // `card` is the own card given away.
  void PlayerActionExchangeCardWithOpenCard(int betAmount, std::string_view card, Continuation callBack);
  void PlayerActionExchangeCardWithCloseCard(int betAmount, std::string_view card, Continuation callBack);

  void SendMessage(std::string_view msg);

  // --- the table model's path: the same requests, each answer handed back as it came, with no toast ---
  void SendMove(const table::MoveRequest& move, Answer answered);
  void SendChat(std::string_view text, Answer answered);

  // The session login's content: its "UnfinishedGameRoom", when there is one, stores the pending side show's
  // requester and joins the room again.
  void RejoinUnfinishedGame(const Json& loginContent);

 private:
  Json Request() const;
  void EmitWithLoading(std::string_view event, Json request, SocketSession::ReplyCallback onReply);
  // Runs `callBack` on 200; otherwise shows the failure.
  void EmitAction(const table::MoveRequest& move, Continuation callBack);
  void ShowMoveFailure(const std::string& message);
  // The room the 200 names becomes the session's; with `withCode`, its code the private room code. False
  // (logged, as a failure) when the content names none.
  bool TakeRoom(const ReplyEnvelope& reply, bool withCode);
  void OnJoined(const ReplyEnvelope& reply, bool isRejoin);
  void OnLeft(const ReplyEnvelope& reply);
  void ShowFailure(const ReplyEnvelope& reply);

  TableRequestsPorts ports_;
};

}  // namespace tarvolo
