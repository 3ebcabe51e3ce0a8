#pragma once
// The user's own cards in display order, the card chosen for an exchange (by tap, or by dragging its copy onto
// "OpenCard" or "CloseCard"), the two middle cards and, at a joker table, the wild joker's rank. An exchange
// changes the cards at once: the card given away is replaced by the middle card taken, and the hand is put in
// display order again once the flight has landed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"
#include "common/wire/Enumerations.h"

namespace tarvolo::table {

class OwnCards {
 public:
  OwnCards(TableClock& clock, TableBeats& beats) : clock_(clock), beats_(beats) {}

  void SetMode(GameMode mode) { mode_ = mode; }
  // The round's wild joker (joker tables only); the own cards are put in order for it.
  void SetWildJoker(const std::string& code);
  const std::string& WildJokerCard() const { return wildJoker_; }
  // True for a card of the wild joker's rank, whatever its suit, at a joker table.
  bool IsWildJoker(std::string_view code) const;

  // The middle cards; an empty closed card is face down with its code unknown here.
  void SetMiddleCards(std::string open, std::string close);
  const std::string& OpenCard() const { return open_; }
  const std::string& CloseCard() const { return close_; }

  // The server's own cards, put in display order. Codes outside the card tables are logged and kept.
  void Arrive(std::vector<std::string> codes);
  void Clear();
  const std::vector<std::string>& Cards() const { return cards_; }

  // A tap on own card `index`: the card is chosen, or, when it was the chosen one, the choice is cleared.
  void Tap(int index);
  // The dragged copy was lifted away from both targets: the choice clears a moment later.
  void DroppedAway();
  // All highlights off: no card chosen, both target lights off, the dragged copy gone.
  void ClearChoice();
  std::optional<int> Choice() const { return choice_; }
  std::optional<std::string> ChosenCard() const;

  // The user gave `given` for the middle card of `target`.
  void OwnExchange(ExchangeTarget target, const std::string& given);
  // Another seat gave `given` (empty for the closed card) for the middle card of `target`.
  void OpponentExchange(int panel, ExchangeTarget target, const std::string& given);

 private:
  void Resort();

  TableClock& clock_;
  TableBeats& beats_;
  GameMode mode_ = GameMode::Tv3;
  std::string wildJoker_;
  std::string open_;
  std::string close_;
  std::vector<std::string> cards_;
  std::optional<int> choice_;
  TaskHandle dropClear_;
  TaskHandle resort_;
};

}  // namespace tarvolo::table
