/*
 * Describes friend data as plain structs, each followed by the field table that drives its
 * decoding, encoding and comparison. The JSON key is the member's own name, so renaming a member
 * changes the wire. A member added without a table entry stops the build.
 */
#pragma once
// Friends, friend requests, friend search results and another player's profile.

#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

// One shape serves all four lists below. A key that is absent leaves its default, so an empty
// RequestedAt can simply mean that none was sent.
struct FriendPlayer {
  int UserId = 0;
  std::string Name;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  int Status = 0;
  int UserFriendStatus = 0;
  std::string RequestedAt;
};
TARVOLO_WIRE_RECORD(FriendPlayer, TARVOLO_FIELD(UserId), TARVOLO_FIELD(Name), TARVOLO_FIELD(ProfileImageType),
                    TARVOLO_FIELD(ProfileImage), TARVOLO_FIELD(Status), TARVOLO_FIELD(UserFriendStatus),
                    TARVOLO_FIELD(RequestedAt));

// The four list records differ only in their key. Decoding one as another gives an empty list and
// no fault, because unknown keys are ignored.
struct GetFriendsList {
  std::vector<FriendPlayer> Friends;
};
TARVOLO_WIRE_RECORD(GetFriendsList, TARVOLO_FIELD(Friends));

struct FriendRequestList {
  std::vector<FriendPlayer> FriendRequests;
};
TARVOLO_WIRE_RECORD(FriendRequestList, TARVOLO_FIELD(FriendRequests));

struct UserFriendRequested {
  std::vector<FriendPlayer> FriendRequested;
};
TARVOLO_WIRE_RECORD(UserFriendRequested, TARVOLO_FIELD(FriendRequested));

struct InviteFriendPlayerList {
  std::vector<FriendPlayer> Users;
};
TARVOLO_WIRE_RECORD(InviteFriendPlayerList, TARVOLO_FIELD(Users));

// TotalWinnings is 64 bits wide: 3000000000 fits there, but in GamesPlayed it would leave 0 and a
// fault.
struct PeerProfileStatistics {
  int GamesPlayed = 0;
  int GamesWon = 0;
  std::int64_t TotalWinnings = 0;
};
TARVOLO_WIRE_RECORD(PeerProfileStatistics, TARVOLO_FIELD(GamesPlayed), TARVOLO_FIELD(GamesWon),
                    TARVOLO_FIELD(TotalWinnings));

struct PeerProfileTableStatistics {
  std::int64_t WonLostAmount = 0;
  std::int64_t TotalWonAmount = 0;
};
TARVOLO_WIRE_RECORD(PeerProfileTableStatistics, TARVOLO_FIELD(WonLostAmount), TARVOLO_FIELD(TotalWonAmount));

struct PeerProfilePlayerContent {
  int UserId = 0;
  std::string Name;
  int LoginType = 0;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  int Level = 0;
  PeerProfileStatistics Statistics;
  PeerProfileTableStatistics TableStatistics;
};
TARVOLO_WIRE_RECORD(PeerProfilePlayerContent, TARVOLO_FIELD(UserId), TARVOLO_FIELD(Name), TARVOLO_FIELD(LoginType),
                    TARVOLO_FIELD(ProfileImageType), TARVOLO_FIELD(ProfileImage), TARVOLO_FIELD(Level),
                    TARVOLO_FIELD(Statistics), TARVOLO_FIELD(TableStatistics));

}  // namespace tarvolo
