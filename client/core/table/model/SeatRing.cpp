/*
 * Maps the server's seat numbers onto panels that start at the user, and keeps what each panel
 * shows. Number fixes which seat each panel stands for, Fill places a whole player list by that
 * numbering, and the other methods change one panel or move a mark between panels. Panels hold
 * their own copies of the players, so balances and statuses changed here last until the next
 * record is shown. Changes to what a panel shows are announced with a SeatChanged beat. Panel
 * arguments are used as array indexes unchecked and must lie from 0 to kSeatCount - 1.
 */
#include "client/core/table/model/SeatRing.h"

#include <fmt/format.h>

#include "client/core/model/Log.h"

namespace tarvolo::table {
namespace {

bool IsSeatNumber(int sitIndex) { return sitIndex >= 0 && sitIndex < kSeatCount; }

const Player* FindUser(const std::vector<Player>& players, int userId) {
  for (const Player& player : players) {
    if (player.UserId == userId) return &player;
  }
  return nullptr;
}

}  // namespace

bool SeatRing::Number(const std::vector<Player>& players) {
  const Player* own = FindUser(players, ownUserId_);
  if (!own) {
    Log(fmt::format("Table: the user {} is not among the table's players", ownUserId_));
    return false;
  }
  if (!IsSeatNumber(own->SitIndex)) {
    Log(fmt::format("Table: the user's seat number {} is outside 0 to 5", own->SitIndex));
    return false;
  }
  Mutable(kOwnPanel).chairIndex = own->SitIndex;
  // With the user at seat 4, panels 1 to 5 stand for seats 5, 0, 1, 2 and 3.
  for (int panel = 1; panel < kSeatCount; ++panel) Mutable(panel).chairIndex = (own->SitIndex + panel) % kSeatCount;
  return true;
}

bool SeatRing::Fill(const std::vector<Player>& players) {
  bool anyEmpty = false;
  for (int panel = 1; panel < kSeatCount; ++panel) anyEmpty = anyEmpty || !Panel(panel).Occupied();
  // A full ring keeps its numbering. A chairIndex below 0 means the panels were never numbered,
  // and without numbers the placing below cannot work.
  if ((anyEmpty || Panel(kOwnPanel).chairIndex < 0) && !Number(players)) return false;
  // Needed for when Number was skipped. Returning here, before anything is emptied, leaves the
  // panels as they were.
  if (!FindUser(players, ownUserId_)) {
    Log(fmt::format("Table: the user {} is not among the table's players", ownUserId_));
    return false;
  }

  // The own panel is not emptied: Show replaces its player, and its cards stay unless that player
  // has packed.
  Mutable(kOwnPanel).dealer = false;
  for (int panel = 1; panel < kSeatCount; ++panel) Empty(panel);
  for (const Player& player : players) {
    if (player.UserId == ownUserId_) {
      Show(kOwnPanel, player);
      continue;
    }
    // The own seat's number would come out as panel 0 and put someone else over the user.
    if (!IsSeatNumber(player.SitIndex) || player.SitIndex == Panel(kOwnPanel).chairIndex) {
      Log(fmt::format("Table: player {} has seat number {}, which no opponent panel stands for", player.UserId,
                      player.SitIndex));
      continue;
    }
    // The reverse of the numbering: with the user at seat 4, seat 1 gives (1 - 4 + 6) % 6 = panel
    // 3. Adding kSeatCount keeps the remainder from going negative.
    const int panel = (player.SitIndex - Panel(kOwnPanel).chairIndex + kSeatCount) % kSeatCount;
    // When two players claim one seat, the first in the list keeps it.
    if (Panel(panel).Occupied()) {
      Log(fmt::format("Table: players {} and {} both have seat number {}", Panel(panel).player->UserId, player.UserId,
                      player.SitIndex));
      continue;
    }
    Show(panel, player);
  }
  return true;
}

// Goes by free panels, not by the player's seat number, so the panel's chairIndex may differ from
// the SitIndex of the player on it.
std::optional<int> SeatRing::ShowOnFirstEmptyOpponent(const Player& player) {
  for (int panel = 1; panel < kSeatCount; ++panel) {
    if (!Panel(panel).Occupied()) {
      Show(panel, player);
      return panel;
    }
  }
  return std::nullopt;
}

void SeatRing::Show(int panel, const Player& player) {
  if (player.UserId == 0) {
    // An empty record: nobody to show.
    Empty(panel);
    return;
  }
  SeatPanel& seat = Mutable(panel);
  seat.player = player;
  // A newly shown record starts without round results, but the dealer mark and the crown stay
  // until they are set elsewhere.
  seat.loser = false;
  seat.winner = false;
  seat.packed = player.Status == static_cast<int>(PlayerStatus::pack);
  if (seat.packed) {
    seat.cards = SeatCards::Hidden;
    seat.faces.clear();
  }
  Changed(panel);
}

// Keeps chairIndex, so the panel still stands for its seat and Fill can place a player there.
void SeatRing::Empty(int panel) {
  SeatPanel& seat = Mutable(panel);
  seat.player.reset();
  seat.packed = seat.dealer = seat.winner = seat.loser = false;
  seat.cards = SeatCards::Hidden;
  seat.faces.clear();
  Changed(panel);
}

std::optional<int> SeatRing::PanelOfUser(int userId) const {
  for (int panel = 0; panel < kSeatCount; ++panel) {
    if (Panel(panel).Occupied() && Panel(panel).player->UserId == userId) return panel;
  }
  return std::nullopt;
}

std::optional<int> SeatRing::PanelOfSeat(int sitIndex) const {
  for (int panel = 0; panel < kSeatCount; ++panel) {
    // Compares the shown player's own seat number, not chairIndex, which also finds players placed
    // by ShowOnFirstEmptyOpponent.
    if (Panel(panel).Occupied() && Panel(panel).SitIndex() == sitIndex) return panel;
  }
  return std::nullopt;
}

std::optional<int> SeatRing::OpponentPanelOfUser(int userId) const {
  const auto panel = PanelOfUser(userId);
  return panel && *panel != kOwnPanel ? panel : std::nullopt;
}

std::optional<int> SeatRing::OpponentPanelOfSeat(int sitIndex) const {
  for (int panel = 1; panel < kSeatCount; ++panel) {
    if (Panel(panel).Occupied() && Panel(panel).SitIndex() == sitIndex) return panel;
  }
  return std::nullopt;
}

std::string SeatRing::OpponentNameAtSeat(int sitIndex) const {
  const auto panel = OpponentPanelOfSeat(sitIndex);
  return panel ? Panel(*panel).player->Name : std::string();
}

std::string SeatRing::OpponentNameOfUser(int userId) const {
  const auto panel = OpponentPanelOfUser(userId);
  return panel ? Panel(*panel).player->Name : std::string();
}

int SeatRing::PlayingOpponents() const {
  int count = 0;
  for (int panel = 1; panel < kSeatCount; ++panel) count += Panel(panel).Playing() ? 1 : 0;
  return count;
}

void SeatRing::Pay(int panel, std::int64_t amount) {
  SeatPanel& seat = Mutable(panel);
  // The balance is not held at 0. For an empty panel only the flight and the change are played.
  if (seat.player) seat.player->CurrentBalance -= amount;
  beats_.Play(ChipsToPot{panel, amount});
  Changed(panel);
}

void SeatRing::PayBoot(int panel, std::int64_t amount) { beats_.Play(ChipsToPot{panel, amount}); }

void SeatRing::MarkPacked(int panel) {
  SeatPanel& seat = Mutable(panel);
  seat.packed = true;
  seat.cards = SeatCards::Hidden;
  seat.faces.clear();
  // The status is changed along with the mark because Playing reads the status; without this
  // PlayingOpponents would still count the seat.
  if (seat.player) seat.player->Status = static_cast<int>(PlayerStatus::pack);
  Changed(panel);
}

void SeatRing::MarkWinner(int panel) {
  Mutable(panel).winner = true;
  Changed(panel);
}

void SeatRing::MarkLoser(int panel) {
  Mutable(panel).loser = true;
  Changed(panel);
}

void SeatRing::SetDealer(int dealerSitIndex) {
  const auto dealer = PanelOfSeat(dealerSitIndex);
  for (int panel = 0; panel < kSeatCount; ++panel) {
    // With nobody at that seat `dealer` is empty and equals no panel, so the old mark is simply
    // removed.
    const bool marked = dealer == panel;
    if (Panel(panel).dealer == marked) continue;
    Mutable(panel).dealer = marked;
    Changed(panel);
  }
}

void SeatRing::SetCrown(GameType type) {
  std::optional<int> crowned;
  // At a tournament `crowned` stays empty, and the loop at the end takes away a crown still shown.
  if (type != GameType::Tourny) {
    const auto value = [type](const Player& player) {
      return type == GameType::RealMoney ? player.CurrentBalance : static_cast<std::int64_t>(player.TotalWonAmount);
    };
    std::optional<int> bestOpponent;
    for (int panel = 1; panel < kSeatCount; ++panel) {
      const SeatPanel& seat = Panel(panel);
      if (!seat.Occupied()) continue;
      // Only a higher value replaces the best so far, so among equal opponents the lowest panel
      // wins.
      if (!bestOpponent || value(*seat.player) > value(*Panel(*bestOpponent).player)) bestOpponent = panel;
    }
    crowned = bestOpponent;
    // The user needs strictly more than the best opponent: at 500 each the opponent gets the
    // crown. With no opponents the user is the only candidate.
    if (const Player* own = OwnPlayer(); own && (!bestOpponent || value(*own) > value(*Panel(*bestOpponent).player))) {
      crowned = kOwnPanel;
    }
    // A best value of 0 or less, or a user id of -1, means no crown at all; it does not pass to
    // the next best.
    if (crowned && (value(*Panel(*crowned).player) <= 0 || Panel(*crowned).player->UserId == -1)) crowned.reset();
  }
  for (int panel = 0; panel < kSeatCount; ++panel) {
    const bool marked = crowned == panel;
    // Panels whose crown stays the same play no beat.
    if (Panel(panel).crown == marked) continue;
    Mutable(panel).crown = marked;
    Changed(panel);
  }
}

void SeatRing::HideCrown(int panel) {
  if (!Panel(panel).crown) return;
  Mutable(panel).crown = false;
  Changed(panel);
}

void SeatRing::ShowBacks(int panel) {
  Mutable(panel).cards = SeatCards::Backs;
  // Faces are cleared whenever cards are turned or hidden, so codes of an earlier showing do not
  // linger in the panel.
  Mutable(panel).faces.clear();
  Changed(panel);
}

void SeatRing::ShowFaces(int panel, std::vector<std::string> faces) {
  Mutable(panel).cards = SeatCards::Faces;
  Mutable(panel).faces = std::move(faces);
  Changed(panel);
}

void SeatRing::HideCards(int panel) {
  Mutable(panel).cards = SeatCards::Hidden;
  Mutable(panel).faces.clear();
  Changed(panel);
}

void SeatRing::TurnCardsBack(int panel, bool roundRunning) {
  Mutable(panel).cards = roundRunning ? SeatCards::Backs : SeatCards::Hidden;
  Mutable(panel).faces.clear();
  Changed(panel);
}

}  // namespace tarvolo::table
