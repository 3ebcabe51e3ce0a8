#pragma once
// The decoded server data of the run: the user, the current table, lobby, tournament, friend, leaderboard and
// settings lists. The client core owns the one instance of a run; every record starts empty and every list
// empty, never absent.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/model/Card.h"
#include "common/wire/WireJson.h"
#include "common/wire/WireRecords.h"

namespace tarvolo {

class GameManager;

class GameData {
 public:
  // `manager` is the run state the table operations read and the chip amount is stored in.
  explicit GameData(GameManager& manager) : manager_(manager) {}
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The client core's instance (defined with the core); using it without a core ends the process.
  static GameData& Instance();

  // Image resource names of avatar number `index` and of a card.
  static std::string GetAvtar(int index);
  static std::string GetCard(std::string_view cardCode);

  static std::vector<Card> ConvertStringToCard(const std::vector<std::string>& cardCodes);
  static std::vector<std::string> ConvertCardToString(const std::vector<Card>& cards);

  // The codes in display order for the current variant and wild joker, as the session's own cards.
  void SetCardsToGameDataMyCards(const std::vector<std::string>& cardCodes);
  // The codes in display order for the current variant and wild joker, as an opponent's revealed cards.
  std::vector<Card> SortCardsListOpponent(const std::vector<std::string>& cardCodes) const;

  // Sets the user's balance and the stored chip amount; the balance keeps all 64 bits.
  void VcoinUpdate(std::int64_t amount);
  std::int64_t GetVcoin() const;

  // Forgets the table the user has left: "-1" as the room, free chips as the table kind, no cards.
  void ResetGameDataAfterLeavingRoom();

  UserLoginData userData;
  JoinData roomJoinData;
  Json roomJoinJsonData;  // null when absent
  Player newPlayerJoin;
  Card openCard;
  Card closeCard;
  std::vector<Card> myCards;
  Json myCardsJson;  // null when absent
  std::string wildJokerCard;
  char16_t wildJokerVCardalue = u'\0';
  int SideShowRequestUserId = -1;
  int lastBootAmount = 0;
  int lastBetAmount = 0;
  PrivateLobbyFreemiumList privateLobbyFreemiumList;
  int privateRoomBootAmount = 0;
  bool iAmRoomOwner = false;
  int minPlayers = 0;
  int createrUserId = 0;
  bool isPrivateGame = false;
  LobbyList tv3PaidGamesLobbys;
  LobbyList tv4PaidGamesLobbys;
  LobbyList tvjPaidGamesLobbys;
  RealMoneyPrivateLobbyList tv3PaidGamesPrivateLobbys;
  RealMoneyPrivateLobbyList tv4PaidGamesPrivateLobbys;
  RealMoneyPrivateLobbyList tvjPaidGamesPrivateLobbys;
  int realMoneyLobbyId = 0;
  int realMoneyBundel = 0;
  int realMoneyPrivateLobbyBootAmount = 0;
  LatestAppVersionInfo LatestAppVersion;
  int maxLevel = 0;
  ::tarvolo::DailyRewardDataList DailyRewardDataList;
  ReferAndEarnBonusDataList referAndEarnBonusDataList;
  LeaderbordRewardsDataList leaderbordRewardsDataList;
  UserVerification userVerification;
  std::vector<std::string> AppBannedStates;
  InviteFriendPlayerList inviteFriend;
  FriendRequestList FriendRequest;
  ::tarvolo::GetFriendsList GetFriendsList;
  ::tarvolo::UserFriendRequested UserFriendRequested;
  Statistics GamesStatistics;
  LeaderboardPlayerList leaderboardPlayer;
  bool IsDailyRewardPopupOpenOnced = false;
  TournyLobbyList tv3UpcomingTournyLobbyList;
  TournyLobbyList tv4UpcomingTournyLobbyList;
  TournyLobbyList tvjUpcomingTournyLobbyList;
  TournyLobbyListRegister RegisterTournyLobbyList;
  TourneyJoinData tourneyJoinData;
  Verifications verifications;
  Json tourneyData;  // null when absent
  std::map<char, int> suitOrder{{'s', 4}, {'c', 3}, {'h', 2}, {'d', 1}};
  std::map<char, int> rankOrder{{'A', 14}, {'K', 13}, {'Q', 12}, {'J', 11}, {'T', 10}, {'9', 9}, {'8', 8},
                                {'7', 7},  {'6', 6},  {'5', 5},  {'4', 4},  {'3', 3},  {'2', 2}};

 private:
  GameManager& manager_;
};

}  // namespace tarvolo
