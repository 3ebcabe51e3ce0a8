#pragma once
// Plays the table model's flights on the table's nodes: the deal (a back from the table centre to each seat's
// cards), chips from a seat to the pot, both exchanges (the card given flies to the middle card, the card taken
// into its place) and the turn of an opponent's cards face up.
//
// The model has already changed when a flight starts; the player only holds back what is still in the air. A
// seat's card slot with a card flying to it, and a middle card with a card flying to it, stay hidden after every
// draw (Conceal...) until the flight lands, when the player asks for that seat, the middle cards or the pot to be
// drawn again. Flights run on the game clock and end with their copies: a new deal to a seat, a seat left empty
// and a table reset stop the flights they make stale, and nothing of them lands.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/table/model/SeatRing.h"
#include "client/core/table/model/TableBeats.h"

namespace tarvolo::table {

class TableAnimationPlayer {
 public:
  // What to draw again when a flight lands.
  struct Redraws {
    std::function<void(int panel)> seat;
    std::function<void()> middleCards;
    std::function<void()> pot;
  };

  // Binds the flight layer, the pot, the middle cards and each seat's deal start, card slots and chips stack.
  TableAnimationPlayer(runtime::Runtime& runtime, runtime::WidgetBinder& widgets, int cardCount, Redraws redraws);
  TableAnimationPlayer(const TableAnimationPlayer&) = delete;
  TableAnimationPlayer& operator=(const TableAnimationPlayer&) = delete;

  // One seat of the deal: a back flies from the table centre to the seat, then one to each card's place.
  void Deal(int panel);
  // A stack of `amount` chips flies from the seat to the pot.
  void ChipsToPot(int panel, std::int64_t amount);
  // Call before the model's new middle cards are drawn: the flights start from what the table shows now.
  void OwnExchange(const OwnExchange& exchange);
  void OpponentExchange(const OpponentExchange& exchange);
  // Draws the own cards with `draw`; a card that moved to another place (the hand put in order again after an
  // exchange) slides there from where it was shown.
  void SlideOwnCards(const std::function<void()>& draw);
  // The chosen own card rises above the others; the rest lie in their places.
  void RaiseOwnCard(std::optional<int> chosen);
  // Everything in the air is dropped: the table is set up afresh.
  void StopAll();

  // After a seat is drawn: the slots with a card in the air hide; a seat left empty loses its flights; an
  // opponent whose backs turned face up shows its faces turning over.
  void ConcealSeat(int panel, const SeatPanel& seat);
  // After the middle cards are drawn: a middle card with a card flying onto it hides.
  void ConcealMiddleCards();

  // The chips still flying to the pot: the pot shows the model's pot less these until they land.
  std::int64_t ChipsInFlight() const;
  // Where flying and dragged copies are drawn, above the seats and the middle cards.
  runtime::Node& FlightLayer() const { return *layer_; }
  // Whether any card or chips copy is in the air.
  bool Busy() const;

 private:
  struct SeatPoints {
    runtime::Node* dealStart;
    runtime::Node* gathering;
    std::vector<runtime::Image*> faces;
    std::vector<runtime::Image*> backs;
    runtime::Node* chipsTemplate;
    std::vector<runtime::Vec3> restPlaces;  // where each face lies when it is not moving
    SeatCards shown = SeatCards::Hidden;
  };
  // A card or chips copy in the air, and what it holds back until it lands.
  struct Flight {
    runtime::Node* copy;
    runtime::LifetimeToken alive;
    int panel = -1;
    int slot = -1;
    std::optional<ExchangeTarget> middle;
    std::int64_t chips = 0;
  };

  runtime::Node& MakeCard(const std::string& sprite, const runtime::Node& like, runtime::Vec3 at);
  // Flies `copy` to `to`'s place and size; `landed` runs when it arrives, after the flight is forgotten.
  void FlyTo(Flight flight, const runtime::Node& to, Duration time, std::function<void()> landed);
  void Forget(const runtime::Node* copy);
  void DropFlightsOf(int panel);
  runtime::Image& Middle(ExchangeTarget target) const;
  const SeatPoints& Seat(int panel) const { return seats_[static_cast<std::size_t>(panel)]; }
  std::vector<Flight> Live() const;

  runtime::Runtime& runtime_;
  Redraws redraws_;
  runtime::Node* layer_;
  runtime::Node* pot_;
  runtime::Image* openCard_;
  runtime::Image* closeCard_;
  std::vector<SeatPoints> seats_;
  std::vector<Flight> flights_;
};

}  // namespace tarvolo::table
