#pragma once
// The six seat panels round the table. The own panel always shows the user; the five opponent panels stand for
// the seats after the own one, rising round the screen and wrapping after 5. A panel shows a player or is empty,
// and carries the player's marks and the cards it shows. Seat numbers the server never sends (outside 0 to 5,
// the own seat's number for someone else, a seat shown twice) are logged and that player is not shown.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/table/model/TableBeats.h"
#include "common/wire/Enumerations.h"
#include "common/wire/TableRecords.h"

namespace tarvolo::table {

enum class SeatCards { Hidden, Backs, Faces };

struct SeatPanel {
  int chairIndex = -1;           // the server seat number this panel stands for
  std::optional<Player> player;  // the player shown; none while the panel is empty
  bool packed = false;
  bool dealer = false;
  bool winner = false;
  bool loser = false;
  bool crown = false;
  SeatCards cards = SeatCards::Hidden;
  std::vector<std::string> faces;  // an opponent's cards shown face up, in display order

  bool Occupied() const { return player.has_value(); }
  // The seat number of the player shown; -1 while empty.
  int SitIndex() const { return player ? player->SitIndex : -1; }
  bool Playing() const { return player && player->Status == static_cast<int>(PlayerStatus::playing); }
};

class SeatRing {
 public:
  explicit SeatRing(TableBeats& beats) : beats_(beats) {}

  void SetOwnUser(int userId) { ownUserId_ = userId; }
  int OwnUserId() const { return ownUserId_; }

  // Numbers the panels round the own seat. False (logged) when the own player is missing from the list or sits
  // outside 0 to 5: the table cannot be shown.
  bool Number(const std::vector<Player>& players);
  // Shows the players on their panels: renumbers while an opponent panel is empty, empties every opponent panel
  // and hides the own dealer mark, then shows each player. False when the numbering failed.
  bool Fill(const std::vector<Player>& players);
  // A player who sat down during the game, on the first empty opponent panel; none when all are taken.
  std::optional<int> ShowOnFirstEmptyOpponent(const Player& player);
  void Empty(int panel);

  const SeatPanel& Panel(int panel) const { return panels_[static_cast<std::size_t>(panel)]; }
  const Player* OwnPlayer() const { return Panel(kOwnPanel).player ? &*Panel(kOwnPanel).player : nullptr; }
  std::string OwnName() const { return OwnPlayer() ? OwnPlayer()->Name : std::string(); }
  int OwnSitIndex() const { return Panel(kOwnPanel).SitIndex(); }

  // The panel showing the player with that user id, or at that seat: the own panel first, then the opponents.
  std::optional<int> PanelOfUser(int userId) const;
  std::optional<int> PanelOfSeat(int sitIndex) const;
  std::optional<int> OpponentPanelOfUser(int userId) const;
  std::optional<int> OpponentPanelOfSeat(int sitIndex) const;
  // The name on the opponent panel at that seat or of that user; empty when there is none.
  std::string OpponentNameAtSeat(int sitIndex) const;
  std::string OpponentNameOfUser(int userId) const;
  int PlayingOpponents() const;

  // The seat pays into the pot: its chips drop and a stack flies to the pot.
  void Pay(int panel, std::int64_t amount);
  // The boot, which the server's balances already lack: a stack flies, the chips shown stay.
  void PayBoot(int panel, std::int64_t amount);
  void MarkPacked(int panel);
  void MarkWinner(int panel);
  void MarkLoser(int panel);
  void SetDealer(int dealerSitIndex);
  // The crown on the seat that has won most (free chips) or holds most (real money); none at tournaments.
  void SetCrown(GameType type);
  void HideCrown(int panel);

  void ShowBacks(int panel);
  void ShowFaces(int panel, std::vector<std::string> faces);
  void HideCards(int panel);
  // Faces turn back: backs while the round runs, nothing otherwise.
  void TurnCardsBack(int panel, bool roundRunning);

 private:
  SeatPanel& Mutable(int panel) { return panels_[static_cast<std::size_t>(panel)]; }
  void Show(int panel, const Player& player);
  void Changed(int panel) { beats_.Play(SeatChanged{panel}); }

  TableBeats& beats_;
  int ownUserId_ = 0;
  std::array<SeatPanel, kSeatCount> panels_{};
};

}  // namespace tarvolo::table
