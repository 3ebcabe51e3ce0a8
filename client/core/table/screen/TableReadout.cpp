/*
 * Puts the state of the table into words and hands them to accessible regions on the own seat, the
 * pot and the table centre. Update() derives the cards, pot, turn and timer texts from the round.
 * The last move comes from events instead, through NoteAction(), and stays until another move or
 * ClearLastAction() replaces it.
 */
#include "client/core/table/screen/TableReadout.h"

#include <fmt/format.h>

#include <chrono>

#include "client/core/model/CardCode.h"

namespace tarvolo::table {
namespace {

constexpr std::string_view kNoMove = "none yet";

std::string RankName(int rank) {
  switch (rank) {
    case 14:
      return "Ace";
    case 13:
      return "King";
    case 12:
      return "Queen";
    case 11:
      return "Jack";
    default:
      return std::to_string(rank);
  }
}

std::string_view SuitName(int suit) {
  switch (suit) {
    case 4:
      return "spades";
    case 3:
      return "clubs";
    case 2:
      return "hearts";
    default:
      return "diamonds";
  }
}

std::string Move(const ActionEvent& action) {
  // Empty when the event has no bet; otherwise it starts with a space, so a bet of 200 reads
  // "chaal 200". Only the two chaal moves use it.
  const std::string bet = action.betAmount ? fmt::format(" {}", *action.betAmount) : std::string();
  switch (action.action) {
    case PlayerAction::chaal:
      return "chaal" + bet;
    case PlayerAction::chaal2x:
      return "chaal 2x" + bet;
    case PlayerAction::exchangecardwithopencard:
      return "exchanged a card with the open card";
    case PlayerAction::exchangecardwithclosecard:
      return "exchanged a card with the closed card";
    case PlayerAction::sideshowrequest:
      return "asked for a side show";
    case PlayerAction::sideshowresponse:
      // An answer without the accepted flag counts as a refusal.
      return action.isAccepted.value_or(false) ? "accepted the side show" : "refused the side show";
    case PlayerAction::show:
      return "asked for the show";
    case PlayerAction::pack:
      return "packed";
  }
  // Reached only by a value outside the listed actions.
  return "moved";
}

std::string TurnHolder(const TableRound& round) {
  // The own turn is tested first, so a name is looked up only for another player's seat; an empty
  // name still gives a usable phrase.
  if (round.IsMyTurn()) return "yours";
  if (!round.TurnPanel()) return "nobody's";
  const std::string name = round.Seats().OpponentNameAtSeat(round.TurnSitIndex());
  return name.empty() ? "an opponent's" : name + "'s";
}

std::string SpokenHand(const TableRound& round) {
  const std::vector<std::string>& cards = round.Cards().Cards();
  if (cards.empty()) return "none";
  std::string spoken;
  for (const std::string& card : cards) spoken += (spoken.empty() ? "" : ", ") + SpokenCard(card);
  if (const std::optional<int> choice = round.Cards().Choice()) {
    // The choice counts from 0 and the spoken number from 1: choice 1 in a hand of two reads "Ace
    // of spades, 10 of hearts; card 2 chosen".
    spoken += fmt::format("; card {} chosen", *choice + 1);
  }
  return spoken;
}

std::string SpokenTimeLeft(const TableRound& round) {
  const runtime::Duration left = round.TurnTimeLeft();
  if (left <= runtime::Duration{}) return "no turn running";
  // Rounded up, so 2.3 seconds reads as 3 and a running turn never says 0. The text therefore
  // changes about once a second, however often Update() runs.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  return fmt::format("{} second{} left", seconds, seconds == 1 ? "" : "s");
}

void Say(runtime::AccessibleRegion& region, std::string text) {
  // An unchanged text isn't set again, so repeated updates touch a region only when its words
  // differ.
  if (region.text() != text) region.SetText(std::move(text));
}

}  // namespace

std::string SpokenCard(std::string_view code) {
  // This check comes first because the rank and suit lookups below are dereferenced without a test
  // of their own.
  if (!IsKnownCardCode(code)) return "a hidden card";
  return RankName(*RankNumberOfCode(code)) + " of " + std::string(SuitName(*SuitOrderOfCode(code)));
}

TableReadout::TableReadout(runtime::Node& ownSeat, runtime::Node& pot, runtime::Node& centre)
    : cards_(ownSeat.AddComponent<runtime::AccessibleRegion>("Your cards")),
      pot_(pot.AddComponent<runtime::AccessibleRegion>("Pot")),
      turn_(centre.AddComponent<runtime::AccessibleRegion>("Turn")),
      lastAction_(centre.AddComponent<runtime::AccessibleRegion>("Last move")),
      timer_(centre.AddComponent<runtime::AccessibleRegion>("Timer")) {
  // Update() never writes this region, so it needs its starting text here.
  lastAction_.SetText(std::string(kNoMove));
}

void TableReadout::Update(const TableRound& round) {
  Say(cards_, SpokenHand(round));
  Say(pot_, std::to_string(round.Bar().Pot()));
  Say(turn_, TurnHolder(round));
  Say(timer_, SpokenTimeLeft(round));
}

void TableReadout::NoteAction(const ActionEvent& action, const std::string& name) {
  Say(lastAction_, (name.empty() ? std::string("A player") : name) + " " + Move(action));
}

void TableReadout::ClearLastAction() { Say(lastAction_, std::string(kNoMove)); }

}  // namespace tarvolo::table
