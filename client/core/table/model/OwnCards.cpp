/*
 * Keeps the user's hand, the chosen card and the two middle cards in step through deals, taps and
 * exchanges. Arrive and Resort put the hand in display order, while OwnExchange swaps a card in
 * place and leaves the sorting to a timer. The choice is an index into the hand, so it is dropped
 * when a new hand arrives or the hand is cleared.
 */
#include "client/core/table/model/OwnCards.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/core/model/CardArrangement.h"
#include "client/core/model/CardCode.h"
#include "client/core/model/Log.h"
#include "client/core/table/model/TableTimings.h"

namespace tarvolo::table {

void OwnCards::SetWildJoker(const std::string& code) {
  if (!code.empty() && !IsKnownCardCode(code)) Log(fmt::format("Table: the wild joker {} is no card", code));
  if (wildJoker_ == code) return;
  wildJoker_ = code;
  if (!cards_.empty()) Resort();
}

bool OwnCards::IsWildJoker(std::string_view code) const {
  // The first character of a code is its rank, so only that is compared.
  return mode_ == GameMode::TvJ && !wildJoker_.empty() && !code.empty() && code.front() == wildJoker_.front();
}

void OwnCards::SetMiddleCards(std::string open, std::string close) {
  open_ = std::move(open);
  close_ = std::move(close);
}

void OwnCards::Arrive(std::vector<std::string> codes) {
  for (const std::string& code : codes) {
    if (!IsKnownCardCode(code)) Log(fmt::format("Table: own card {} is no card", code));
  }
  const char16_t joker = mode_ == GameMode::TvJ && !wildJoker_.empty() ? wildJoker_.front() : kNoJokerRank;
  cards_ = ArrangeCards(std::move(codes), mode_, joker);
  if (choice_) ClearChoice();
  beats_.Play(OwnCardsChanged{});
}

void OwnCards::Clear() {
  resort_.Cancel();
  cards_.clear();
  ClearChoice();
  beats_.Play(OwnCardsChanged{});
}

void OwnCards::Tap(int index) {
  const std::optional<int> previous = choice_;
  ClearChoice();
  // The choice is already cleared here, so tapping the chosen card again, or an index outside the
  // hand, just leaves nothing chosen.
  if (previous == index || index < 0 || index >= static_cast<int>(cards_.size())) return;
  choice_ = index;
  beats_.Play(OwnChoiceChanged{});
}

void OwnCards::DroppedAway() {
  dropClear_.Cancel();
  dropClear_ = clock_.After(TableTimings::kDropClearsChoice, [this] { ClearChoice(); });
}

void OwnCards::ClearChoice() {
  // Stops a pending drop timer from wiping a choice made after it was started.
  dropClear_.Cancel();
  if (!choice_) return;
  choice_.reset();
  beats_.Play(OwnChoiceChanged{});
}

std::optional<std::string> OwnCards::ChosenCard() const {
  if (!choice_) return std::nullopt;
  return cards_[static_cast<std::size_t>(*choice_)];
}

void OwnCards::OwnExchange(ExchangeTarget target, const std::string& given) {
  std::string& middle = target == ExchangeTarget::OpenCard ? open_ : close_;
  // Copied before the next line overwrites it, as `middle` refers to the stored middle card.
  const std::string taken = middle;
  middle = given;
  ClearChoice();

  const auto found = std::find(cards_.begin(), cards_.end(), given);
  if (found == cards_.end()) {
    // The server's own-card update sets the hand; no other card is given up in its place.
    if (taken.empty() || std::find(cards_.begin(), cards_.end(), taken) == cards_.end()) {
      // Logged only when the taken card is missing too. If it is in the hand, the hand already
      // shows the exchange.
      Log(fmt::format("Table: the card given in the exchange, {}, is not among the own cards", given));
    }
    beats_.Play(table::OwnExchange{target, std::nullopt, taken, given});
    return;
  }
  const int position = static_cast<int>(found - cards_.begin());
  *found = taken;
  beats_.Play(table::OwnExchange{target, position, taken, given});
  resort_.Cancel();
  // Sorting waits for the flight, so the taken card keeps the given card's position until it
  // lands. A newer exchange restarts the wait.
  resort_ = clock_.After(TableTimings::kExchangeFlight + TableTimings::kResortAfterLanding, [this] { Resort(); });
}

void OwnCards::OpponentExchange(int panel, ExchangeTarget target, const std::string& given) {
  (target == ExchangeTarget::OpenCard ? open_ : close_) = given;
  beats_.Play(table::OpponentExchange{panel, target, given});
}

void OwnCards::Resort() {
  const char16_t joker = mode_ == GameMode::TvJ && !wildJoker_.empty() ? wildJoker_.front() : kNoJokerRank;
  cards_ = ArrangeCards(std::move(cards_), mode_, joker);
  beats_.Play(OwnCardsChanged{});
}

}  // namespace tarvolo::table
