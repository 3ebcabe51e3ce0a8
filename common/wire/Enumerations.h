/*
 * Gives every enumerator an explicit number, so moving or inserting a name cannot shift a value
 * that already travels. The wire records hold such values in plain int fields, so decoding accepts
 * a number that has no enumerator here.
 */
#pragma once
// The enumerations shared by the client and the server. They travel as their numbers.

namespace tarvolo {

enum class GameType { Freemium = 0, RealMoney = 1, Tourny = 2 };
enum class GameMode { Tv3 = 0, Tv4 = 1, TvJ = 2 };
enum class GameStatus {
  idle = 0,
  waitingforopponents = 1,
  roundsetup = 2,
  roundstart = 3,
  roundend = 4,
  gamecancel = 5,
  gameover = 6
};
enum class PlayerStatus { idle = 0, playing = 1, pack = 2 };
enum class PlayerAction {
  chaal = 0,
  chaal2x = 1,
  exchangecardwithopencard = 2,
  exchangecardwithclosecard = 3,
  sideshowrequest = 4,
  sideshowresponse = 5,
  show = 6,
  pack = 7
};
enum class ToureneyStatus { Upcoming = 0, WaitingForPlayers = 1, Live = 2, Completed = 3, Cancelled = 4 };
// ItsNotYourFriend is negative, so a field carrying it must be signed. Zero is AlreadyReqeusted,
// which is also what an int field left at its default reads as.
enum class UserFriendStatus {
  ItsNotYourFriend = -1,
  AlreadyReqeusted = 0,
  AlreadyMyFriend = 1,
  RejectedMyRequest = 2,
  BloackUser = 3
};
enum class LoginType { Guest = 0, MobileOtp = 1, EmailOtp = 2 };
enum class ProfileImageType { DefultProfile = 0, FBImage = 1 };
enum class Scene { None = -1, SplashScene = 0, LoginScene = 1, HomeScene = 2, GameScene = 3, TV4GameScene = 4, TVJGameScene = 5 };
enum class LogColor { White = 0, Red = 1, Green = 2, Yellow = 3 };

}  // namespace tarvolo
