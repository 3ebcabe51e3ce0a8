// Arranging a million dealt hands of each variant, as the table does whenever cards are shown face up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "client/core/model/CardArrangement.h"
#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

constexpr std::size_t kHands = 1'000'000;
constexpr std::string_view kRanks = "AKQJT98765432";
constexpr std::string_view kSuits = "schd";

// joker holds kNoJokerRank in the variants other than TvJ, so ArrangeCards can be called the same
// way for each mode.
struct DealtHand {
  std::vector<std::string> cards;
  char16_t joker;
};

std::vector<DealtHand> Deal(GameMode mode) {
  std::vector<std::string> deck;
  for (const char rank : kRanks) {
    for (const char suit : kSuits) deck.push_back(std::string{rank, suit});
  }
  // The fixed seed makes repeated runs of one mode deal the same hands, so their times can be
  // compared.
  std::mt19937 random{20261222};
  const std::size_t handSize = mode == GameMode::Tv4 ? 4 : 3;
  std::vector<DealtHand> hands(kHands);
  for (auto& hand : hands) {
    // Shuffling the whole deck for each hand means no card appears twice within a hand, though it
    // may return in the next one.
    std::shuffle(deck.begin(), deck.end(), random);
    hand.cards.assign(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(handSize));
    hand.joker = mode == GameMode::TvJ ? static_cast<char16_t>(kRanks[random() % kRanks.size()]) : kNoJokerRank;
  }
  return hands;
}

void BM_ArrangeMillionHands(benchmark::State& state) {
  const auto mode = static_cast<GameMode>(state.range(0));
  // Dealing happens before the timed loop, so the shuffles are not part of the result.
  const auto hands = Deal(mode);
  // The arrangement logs its path; the benchmark measures the arrangement, not the console.
  auto previous = RoutedLog().Replace(LogOutputs{.consoleEnabled = false});
  for (auto _ : state) {
    for (const auto& hand : hands) benchmark::DoNotOptimize(ArrangeCards(hand.cards, mode, hand.joker));
  }
  RoutedLog().Replace(std::move(previous));
  // One iteration arranges the whole set, so three iterations count as 3,000,000 items.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kHands));
  // The labels are indexed by the mode's numeric value, so their order has to match GameMode, and
  // a further Arg needs a further label.
  state.SetLabel(std::array{"Tv3", "Tv4", "TvJ"}[static_cast<std::size_t>(state.range(0))]);
}

BENCHMARK(BM_ArrangeMillionHands)
    ->Arg(static_cast<int>(GameMode::Tv3))
    ->Arg(static_cast<int>(GameMode::Tv4))
    ->Arg(static_cast<int>(GameMode::TvJ))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvolo
