#pragma once
// What the table side knows about a player's game in progress, for the session login reply: the room the
// player sits in, the tournament, and a side show waiting for the player's answer.

#include <optional>
#include <string>

namespace tarvolo::server {

struct UnfinishedGame {
  std::string roomId;                          // empty when not seated
  std::string tourneyId;                       // empty when not in a tournament
  std::optional<int> sideShowRequesterUserId;  // set while a side show waits for this player
  bool operator==(const UnfinishedGame&) const = default;
};

class UnfinishedGames {
 public:
  virtual ~UnfinishedGames() = default;
  virtual std::optional<UnfinishedGame> Find(int userId) = 0;
};

// Until a table side is wired in, nobody has a game in progress.
class NoUnfinishedGames final : public UnfinishedGames {
 public:
  std::optional<UnfinishedGame> Find(int) override { return std::nullopt; }
};

}  // namespace tarvolo::server
