/*
 * Holds the event names as compile-time text, once as single constants and once together in an
 * array for code that must go through them all. Both views refer to string literals, so a name may
 * be kept for the whole run without copying it. A new event needs three edits that belong
 * together: its constant, its entry in the array and the array's stated size.
 */
#pragma once
// The socket event names. Each constant's value is its own name; "ON_" names are pushed by the server.

#include <array>
#include <string_view>

namespace tarvolo {

// The array's size is written by hand. One entry too many does not compile, but a size larger than
// the list compiles and leaves empty names at the end. Constants must be declared above the array,
// because its initialiser can only use members already declared.
struct EventName {
  static constexpr std::string_view LOGIN = "LOGIN";
  static constexpr std::string_view GET_PROFILE = "GET_PROFILE";
  static constexpr std::string_view ON_UNAUTHORISED_LOGIN = "ON_UNAUTHORISED_LOGIN";
  static constexpr std::string_view FREEMIUM_REQUEST_ROOM = "FREEMIUM_REQUEST_ROOM";
  // This name is also the tail of ON_JOIN_ROOM, so names have to be compared whole; a search for
  // part of the text would match both.
  static constexpr std::string_view JOIN_ROOM = "JOIN_ROOM";
  static constexpr std::string_view ON_JOIN_ROOM = "ON_JOIN_ROOM";
  static constexpr std::string_view LEAVE_ROOM = "LEAVE_ROOM";
  static constexpr std::string_view ON_LEAVE_ROOM = "ON_LEAVE_ROOM";
  static constexpr std::string_view ON_GAME_STATUS_CHANGE = "ON_GAME_STATUS_CHANGE";
  static constexpr std::string_view ON_UPDATE_PLAYER_CARDS = "ON_UPDATE_PLAYER_CARDS";
  static constexpr std::string_view ON_PLAYER_TURN_CHANGE = "ON_PLAYER_TURN_CHANGE";
  static constexpr std::string_view PLAYER_ACTION = "PLAYER_ACTION";
  static constexpr std::string_view ON_PLAYER_ACTION = "ON_PLAYER_ACTION";
  static constexpr std::string_view ON_SIDE_SHOW_REQUEST_ACCEPTED = "ON_SIDE_SHOW_REQUEST_ACCEPTED";
  // Adding "ON_" to a request does not always give a pushed name. It does for JOIN_ROOM,
  // LEAVE_ROOM and PLAYER_ACTION, but there is no ON_SEND_MESSAGE; the message event pushed by the
  // server is ON_RECEIVE_MESSAGE.
  static constexpr std::string_view SEND_MESSAGE = "SEND_MESSAGE";
  static constexpr std::string_view ON_RECEIVE_MESSAGE = "ON_RECEIVE_MESSAGE";
  static constexpr std::string_view FREEMIUM_PRIVATE_ROOM_CREATE = "FREEMIUM_PRIVATE_ROOM_CREATE";
  // Unlike the two names for creating a private room, this one has neither a FREEMIUM_ nor a
  // REAL_MONEY_ prefix, so a name cannot be built by putting the game type in front.
  static constexpr std::string_view PRIVATE_ROOM_START_GAME = "PRIVATE_ROOM_START_GAME";
  static constexpr std::string_view REAL_MONEY_GET_LOBBIES = "REAL_MONEY_GET_LOBBIES";
  static constexpr std::string_view REAL_MONEY_REQUEST_ROOM = "REAL_MONEY_REQUEST_ROOM";
  static constexpr std::string_view FREEMIUM_GET_PRIVATE_LOBBIES = "FREEMIUM_GET_PRIVATE_LOBBIES";
  static constexpr std::string_view REAL_MONEY_GET_PRIVATE_LOBBIES = "REAL_MONEY_GET_PRIVATE_LOBBIES";
  static constexpr std::string_view REAL_MONEY_PRIVATE_ROOM_CREATE = "REAL_MONEY_PRIVATE_ROOM_CREATE";
  static constexpr std::string_view CLAIM_LEVEL_UP_REWARDS = "CLAIM_LEVEL_UP_REWARDS";
  static constexpr std::string_view CLAIM_DAILY_REWARDS = "CLAIM_DAILY_REWARDS";
  static constexpr std::string_view FIND_FRIENDS = "FIND_FRIENDS";
  static constexpr std::string_view SEND_FRIEND_REQUEST = "SEND_FRIEND_REQUEST";
  static constexpr std::string_view GET_FRIENDS = "GET_FRIENDS";
  static constexpr std::string_view GET_FRIEND_REQUESTS = "GET_FRIEND_REQUESTS";
  // Differs from GET_FRIEND_REQUESTS only in its last letters. The friend records keep the same
  // distinction, with the keys FriendRequests and FriendRequested.
  static constexpr std::string_view GET_FRIEND_REQUESTED = "GET_FRIEND_REQUESTED";
  static constexpr std::string_view RESPONSE_FRIEND_REQUEST = "RESPONSE_FRIEND_REQUEST";
  static constexpr std::string_view GET_STATISTICS = "GET_STATISTICS";
  static constexpr std::string_view FREEMIUM_GET_CURRENT_LEADERBOARD = "FREEMIUM_GET_CURRENT_LEADERBOARD";
  static constexpr std::string_view FREEMIUM_GET_PREVIOUS_LEADERBOARD = "FREEMIUM_GET_PREVIOUS_LEADERBOARD";
  static constexpr std::string_view GET_PEER_PLAYER_PROFILE = "GET_PEER_PLAYER_PROFILE";
  static constexpr std::string_view REAL_MONEY_GET_TOURNEY_DETAIL = "REAL_MONEY_GET_TOURNEY_DETAIL";
  static constexpr std::string_view ON_UPDATE_LOBBY_GAME_START_COUNTDOWN = "ON_UPDATE_LOBBY_GAME_START_COUNTDOWN";
  static constexpr std::string_view REAL_MONEY_GET_UPCOMING_TOURNEYS = "REAL_MONEY_GET_UPCOMING_TOURNEYS";
  static constexpr std::string_view REAL_MONEY_GET_REGISTERED_TOURNEYS = "REAL_MONEY_GET_REGISTERED_TOURNEYS";
  // The mixed case is part of the value. Comparison of string_view is case-sensitive, so
  // GET_TOURNYDETAILS would not match.
  static constexpr std::string_view GET_TournyDetails = "GET_TournyDetails";
  // Spelled TOURNY, whereas names such as JOIN_TOURNEY have TOURNEY; both spellings are wire
  // values and must stay as they are.
  static constexpr std::string_view GET_TOURNY_SCOREBOARD = "GET_TOURNY_SCOREBOARD";
  static constexpr std::string_view REAL_MONEY_TOURNEY_REGISTER = "REAL_MONEY_TOURNEY_REGISTER";
  static constexpr std::string_view JOIN_TOURNEY = "JOIN_TOURNEY";
  static constexpr std::string_view ON_JOIN_TOURNEY = "ON_JOIN_TOURNEY";
  static constexpr std::string_view LEAVE_TOURNEY = "LEAVE_TOURNEY";
  static constexpr std::string_view ON_LEAVE_TOURNEY = "ON_LEAVE_TOURNEY";
  static constexpr std::string_view ON_TOURNEY_STATUS_CHANGE = "ON_TOURNEY_STATUS_CHANGE";

  // Every name, in declaration order.
  static constexpr std::array<std::string_view, 47> all = {
      LOGIN,
      GET_PROFILE,
      ON_UNAUTHORISED_LOGIN,
      FREEMIUM_REQUEST_ROOM,
      JOIN_ROOM,
      ON_JOIN_ROOM,
      LEAVE_ROOM,
      ON_LEAVE_ROOM,
      ON_GAME_STATUS_CHANGE,
      ON_UPDATE_PLAYER_CARDS,
      ON_PLAYER_TURN_CHANGE,
      PLAYER_ACTION,
      ON_PLAYER_ACTION,
      ON_SIDE_SHOW_REQUEST_ACCEPTED,
      SEND_MESSAGE,
      ON_RECEIVE_MESSAGE,
      FREEMIUM_PRIVATE_ROOM_CREATE,
      PRIVATE_ROOM_START_GAME,
      REAL_MONEY_GET_LOBBIES,
      REAL_MONEY_REQUEST_ROOM,
      FREEMIUM_GET_PRIVATE_LOBBIES,
      REAL_MONEY_GET_PRIVATE_LOBBIES,
      REAL_MONEY_PRIVATE_ROOM_CREATE,
      CLAIM_LEVEL_UP_REWARDS,
      CLAIM_DAILY_REWARDS,
      FIND_FRIENDS,
      SEND_FRIEND_REQUEST,
      GET_FRIENDS,
      GET_FRIEND_REQUESTS,
      GET_FRIEND_REQUESTED,
      RESPONSE_FRIEND_REQUEST,
      GET_STATISTICS,
      FREEMIUM_GET_CURRENT_LEADERBOARD,
      FREEMIUM_GET_PREVIOUS_LEADERBOARD,
      GET_PEER_PLAYER_PROFILE,
      REAL_MONEY_GET_TOURNEY_DETAIL,
      ON_UPDATE_LOBBY_GAME_START_COUNTDOWN,
      REAL_MONEY_GET_UPCOMING_TOURNEYS,
      REAL_MONEY_GET_REGISTERED_TOURNEYS,
      GET_TournyDetails,
      GET_TOURNY_SCOREBOARD,
      REAL_MONEY_TOURNEY_REGISTER,
      JOIN_TOURNEY,
      ON_JOIN_TOURNEY,
      LEAVE_TOURNEY,
      ON_LEAVE_TOURNEY,
      ON_TOURNEY_STATUS_CHANGE,
  };
};

}  // namespace tarvolo
