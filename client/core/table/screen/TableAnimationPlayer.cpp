/*
 * Flies copies of cards and chips over the table while the real widgets wait. A move makes a copy
 * on the flight layer, lists it in flights_ with the slot or middle card it will fill, and tweens
 * it. While it is listed, ConcealSeat and ConcealMiddleCards hide the real widget after a redraw;
 * on landing the flight is forgotten first and then the matching redraw callback shows the result.
 * Own cards that shift or rise are moved directly, without copies.
 */
#include "client/core/table/screen/TableAnimationPlayer.h"

#include <algorithm>
#include <utility>

#include "client/core/runtime/widgets/Text.h"
#include "client/core/table/model/TableTimings.h"
#include "client/core/table/screen/SeatView.h"
#include "client/core/table/screen/TableSprites.h"
#include "client/core/text/ExtentionMethodsText.h"

namespace tarvolo::table {
namespace {

using ExtentionMethods::ToShortAmount;
using runtime::Ease;
using runtime::Node;
using runtime::Vec3;

// How far the chosen own card rises, in design units.
constexpr float kChosenCardRise = 40.0F;

// A size of zero gives the factor 1, which avoids a division by zero for a node that has no extent
// yet.
float Ratio(float to, float from) { return from > 0.0F ? to / from : 1.0F; }

// The copy's scale that gives it `to`'s size on screen.
Vec3 ScaleToSizeOf(const Node& copy, const Node& to) {
  // World sizes already include the present scale, so the ratio multiplies it. A copy at scale 0.5
  // that appears 50 wide, going to a target 150 wide, gets 0.5 * 3 = 1.5.
  const runtime::Rect from = copy.WorldRect();
  const runtime::Rect target = to.WorldRect();
  const Vec3 scale = copy.LocalScale();
  return {scale.x * Ratio(target.width, from.width), scale.y * Ratio(target.height, from.height), 1.0F};
}

}  // namespace

// The redraw callbacks are called without a test, so the seat, pot and middle card ones all have
// to be set.
TableAnimationPlayer::TableAnimationPlayer(runtime::Runtime& runtime, runtime::WidgetBinder& widgets, int cardCount,
                                           Redraws redraws)
    : runtime_(runtime),
      redraws_(std::move(redraws)),
      layer_(widgets.RequireNode("cardFlightLayer")),
      pot_(widgets.RequireNode("tableCentre/potBox/potChips")),
      openCard_(widgets.Require<runtime::Image>("openCard")),
      closeCard_(widgets.Require<runtime::Image>("closeCard")) {
  for (int panel = 0; panel < kSeatCount; ++panel) {
    const std::string path = SeatPath(panel);
    SeatPoints seat{widgets.RequireNode(path + "/centerPostionCardGo"),
                    widgets.RequireNode(path + "/targetMyCardPlaceGo"),
                    {},
                    {},
                    widgets.RequireNode(path + "/chipsTemplate"),
                    {},
                    SeatCards::Hidden};
    for (int i = 1; i <= cardCount; ++i) {
      seat.faces.push_back(widgets.Require<runtime::Image>(path + "/targetMyCardPlaceGo/CardsGo/Card" +
                                                           std::to_string(i)));
      seat.backs.push_back(widgets.Require<runtime::Image>(path + "/targetMyCardPlaceGo/closeCardGos/CardBack" +
                                                           std::to_string(i)));
    }
    // Taken at construction, before any slide or raise has moved a face. Later moves aim at these
    // places and not at the current position, so shifts do not add up.
    for (const runtime::Image* face : seat.faces) seat.restPlaces.push_back(face->node().LocalPosition());
    seats_.push_back(std::move(seat));
  }
}

void TableAnimationPlayer::Deal(int panel) {
  // A new deal replaces one still in the air; otherwise two sets of copies would fly to the same
  // slots.
  DropFlightsOf(panel);
  const SeatPoints& seat = Seat(panel);
  if (seat.backs.empty()) return;
  const std::string back = seat.backs.front()->sprite;
  std::vector<Node*> copies;
  for (std::size_t slot = 0; slot < seat.backs.size(); ++slot) {
    Node& copy = MakeCard(back, seat.backs[slot]->node(), seat.dealStart->WorldPosition());
    // On the first leg the hand travels as one card: the other copies wait hidden at the start and
    // appear at the gathering point.
    copy.SetActive(slot == 0);
    copies.push_back(&copy);
    // The copies are listed with their slots from the start, so the seat's real cards can be kept
    // hidden through both legs.
    flights_.push_back({&copy, copy.Token(), panel, static_cast<int>(slot), std::nullopt, 0});
  }
  Node& first = *copies.front();
  // The landing of the first copy moves the others through raw pointers, so the copies of a deal
  // have to be removed together, as DropFlightsOf and StopAll do.
  runtime_.tweens()
      .MoveWorld(first, seat.gathering->WorldPosition(), TableTimings::kDealToGathering)
      .SetEase(Ease::OutQuad)
      .SetOnComplete([this, panel, copies] {
        const SeatPoints& dealt = Seat(panel);
        for (std::size_t slot = 0; slot < copies.size(); ++slot) {
          Node& copy = *copies[slot];
          copy.SetActive(true);
          copy.SetWorldPosition(dealt.gathering->WorldPosition());
          Node& place = dealt.backs[slot]->node();
          runtime_.tweens().MoveWorld(copy, place.WorldPosition(), TableTimings::kDealToPlace).SetEase(Ease::OutQuad)
              .SetOnComplete([this, panel, node = &copy] {
                // Forgotten before the redraw: a flight still listed would make ConcealSeat hide
                // the card that has just landed.
                Forget(node);
                node->Destroy();
                redraws_.seat(panel);
              });
        }
      });
}

void TableAnimationPlayer::ChipsToPot(int panel, std::int64_t amount) {
  const Node& stack = *Seat(panel).chipsTemplate;
  std::unique_ptr<Node> made = stack.Clone();
  Node& copy = layer_->AddChild(std::move(made));
  copy.SetActive(true);
  copy.SetWorldPosition(stack.WorldPosition());
  if (auto* text = copy.GetComponentInChildren<runtime::Text>()) {
    text->richText = false;
    // Amounts up to 10000 use the 32-bit overload, where they fit; from 10001 on the 64-bit value
    // is passed without narrowing.
    text->text = amount > 10000 ? ToShortAmount(amount) : ToShortAmount(static_cast<std::int32_t>(amount));
  }
  // Panel -1 ties the chips to no seat, so they fly on when the player leaves or is dealt new
  // cards. The amount is kept for ChipsInFlight.
  flights_.push_back({&copy, copy.Token(), -1, -1, std::nullopt, amount});
  runtime_.tweens()
      .MoveWorld(copy, pot_->WorldPosition(), TableTimings::kChipsToPot)
      .SetEase(Ease::InOutQuad)
      .SetOnComplete([this, node = &copy] {
        // The chips stop counting as in flight before the pot is redrawn. The copy itself rests on
        // the pot a little longer, and its delayed removal is bound to its token in case it goes
        // earlier.
        Forget(node);
        redraws_.pot();
        runtime_.tasks().After(node->Token(), TableTimings::kChipsRemovedAfterLanding, [node] { node->Destroy(); });
      });
}

void TableAnimationPlayer::OwnExchange(const table::OwnExchange& exchange) {
  runtime::Image& middle = Middle(exchange.target);
  // Without a known position there is no card to fly from, so the exchange gets no animation.
  if (!exchange.position) return;
  const int slot = *exchange.position;
  const SeatPoints& own = Seat(kOwnPanel);
  if (slot < 0 || slot >= static_cast<int>(own.faces.size())) return;
  const Node& face = own.faces[static_cast<std::size_t>(slot)]->node();

  Node& given = MakeCard(CardSprite(exchange.given), face, face.WorldPosition());
  // Listed with the middle target but no slot: it keeps the middle card concealed until it lands,
  // and then has it redrawn.
  FlyTo({&given, given.Token(), -1, -1, exchange.target, 0}, middle.node(), TableTimings::kExchangeFlight,
        redraws_.middleCards);

  // The closed card travels face down and turns up in its place (once its code has come with the own cards).
  const bool closed = exchange.target == ExchangeTarget::CloseCard || exchange.taken.empty();
  const std::string taken = closed ? closeCard_->sprite : CardSprite(exchange.taken);
  Node& comes = MakeCard(taken, face, middle.node().WorldPosition());
  // The copy has the size of an own card but starts on the middle card, so it is first scaled to
  // that size; FlyTo then scales it to the hand's.
  comes.SetLocalScale(ScaleToSizeOf(comes, middle.node()));
  FlyTo({&comes, comes.Token(), kOwnPanel, slot, std::nullopt, 0}, face, TableTimings::kExchangeFlight,
        [this] { redraws_.seat(kOwnPanel); });
}

// Which card an opponent gave is not shown by position, so both flights use the last back: with
// three cards, slot 2. For the open card both copies show faces, for the closed card both show
// backs.
void TableAnimationPlayer::OpponentExchange(const table::OpponentExchange& exchange) {
  const SeatPoints& seat = Seat(exchange.panel);
  if (seat.backs.empty()) return;
  runtime::Image& middle = Middle(exchange.target);
  const int slot = static_cast<int>(seat.backs.size()) - 1;
  const Node& back = seat.backs.back()->node();
  const std::string backSprite = seat.backs.back()->sprite;

  const bool open = exchange.target == ExchangeTarget::OpenCard;
  Node& given = MakeCard(open ? CardSprite(exchange.given) : backSprite, back, back.WorldPosition());
  FlyTo({&given, given.Token(), exchange.panel, -1, exchange.target, 0}, middle.node(), TableTimings::kExchangeFlight,
        redraws_.middleCards);

  // The taken open card is read from the middle widget, so this has to run before that widget gets
  // its new picture.
  Node& comes = MakeCard(open ? middle.sprite : backSprite, back, middle.node().WorldPosition());
  comes.SetLocalScale(ScaleToSizeOf(comes, middle.node()));
  FlyTo({&comes, comes.Token(), exchange.panel, slot, std::nullopt, 0}, back, TableTimings::kExchangeFlight,
        [this, panel = exchange.panel] { redraws_.seat(panel); });
}

// Compares the faces before and after draw and slides those that changed place. If A, B, C becomes
// B, A, C, the face in slot 0 now shows B, starts at slot 1's place and slides home; A does the
// reverse and C stays still.
void TableAnimationPlayer::SlideOwnCards(const std::function<void()>& draw) {
  const SeatPoints& own = Seat(kOwnPanel);
  std::vector<std::string> before;
  // A hidden face keeps its last sprite, which must not be mistaken for a card that was on show.
  for (const runtime::Image* face : own.faces) before.push_back(face->node().ActiveSelf() ? face->sprite : "");
  draw();
  for (std::size_t slot = 0; slot < own.faces.size(); ++slot) {
    Node& face = own.faces[slot]->node();
    if (!face.ActiveSelf() || before[slot] == own.faces[slot]->sprite) continue;
    const auto was = std::find(before.begin(), before.end(), own.faces[slot]->sprite);
    // A card that was not in the hand before has no place to slide from and simply appears.
    if (was == before.end()) continue;
    // A slide or raise still running would pull the face against the new one.
    runtime_.tweens().CancelAll(face);
    face.SetLocalPosition(own.restPlaces[static_cast<std::size_t>(was - before.begin())]);
    runtime_.tweens().MoveLocal(face, own.restPlaces[slot], TableTimings::kOwnCardsSlide).SetEase(Ease::OutQuad);
  }
}

// Sends each face to its resting place, the chosen one 40 units above it. An empty choice
// therefore lowers whatever was raised.
void TableAnimationPlayer::RaiseOwnCard(std::optional<int> chosen) {
  const SeatPoints& own = Seat(kOwnPanel);
  for (std::size_t slot = 0; slot < own.faces.size(); ++slot) {
    Node& face = own.faces[slot]->node();
    const bool raised = chosen == static_cast<int>(slot);
    const Vec3 place = own.restPlaces[slot] + Vec3{0.0F, raised ? kChosenCardRise : 0.0F, 0.0F};
    runtime_.tweens().CancelAll(face);
    // Checked after the cancel, so a face already in place stays there without a needless tween.
    if (face.LocalPosition() == place) continue;
    runtime_.tweens().MoveLocal(face, place, TableTimings::kCardScale).SetEase(Ease::OutQuad);
  }
}

// No redraw callback runs here, so cards hidden for a flight stay hidden until the caller draws
// them again.
void TableAnimationPlayer::StopAll() {
  for (const Flight& flight : Live()) flight.copy->Destroy();
  flights_.clear();
}

// Has to follow the drawing of the seat, since SeatView::Draw switches the slots on again. It also
// remembers what the seat showed, to recognise the moment an opponent's cards turn up.
void TableAnimationPlayer::ConcealSeat(int panel, const SeatPanel& drawn) {
  SeatPoints& seat = seats_[static_cast<std::size_t>(panel)];
  if (!drawn.Occupied()) DropFlightsOf(panel);
  // True only on the change from backs to faces. The next draw finds Faces already stored, so a
  // repeated redraw does not replay the turn.
  const bool turnedOver = panel != kOwnPanel && seat.shown == SeatCards::Backs && drawn.cards == SeatCards::Faces;
  seat.shown = drawn.cards;
  for (const Flight& flight : Live()) {
    // Slot -1 marks a card on its way out of the hand, which hides nothing at the seat.
    if (flight.panel != panel || flight.slot < 0) continue;
    const auto slot = static_cast<std::size_t>(flight.slot);
    seat.faces[slot]->node().SetActive(false);
    seat.backs[slot]->node().SetActive(false);
  }
  if (!turnedOver) return;
  for (runtime::Image* face : seat.faces) {
    Node& node = face->node();
    // Starts at no width and widens to full, which looks like the card coming round from its edge.
    node.SetLocalScale({0.0F, 1.0F, 1.0F});
    runtime_.tweens().ScaleLocal(node, {1.0F, 1.0F, 1.0F}, TableTimings::kCardTurnOver).SetEase(Ease::OutQuad);
  }
}

void TableAnimationPlayer::ConcealMiddleCards() {
  for (const Flight& flight : Live()) {
    if (flight.middle) Middle(*flight.middle).node().SetActive(false);
  }
}

// With bets of 200 and 500 in the air this gives 700, and 500 once the first has landed. Card
// flights carry 0.
std::int64_t TableAnimationPlayer::ChipsInFlight() const {
  std::int64_t sum = 0;
  for (const Flight& flight : Live()) sum += flight.chips;
  return sum;
}

bool TableAnimationPlayer::Busy() const { return !Live().empty(); }

// The copy takes the size of the card it stands for and ignores the pointer, so taps still reach
// the cards below.
Node& TableAnimationPlayer::MakeCard(const std::string& sprite, const Node& like, Vec3 at) {
  Node& copy = layer_->CreateChild("flyingCard");
  copy.SetSize(like.Size());
  auto& image = copy.AddComponent<runtime::Image>();
  image.sprite = sprite;
  image.raycastTarget = false;
  copy.SetWorldPosition(at);
  return copy;
}

// Lists the flight before starting its tweens, so a redraw during the flight conceals the right
// widget. Move and scale share one duration, so the copy reaches its final size as it arrives.
void TableAnimationPlayer::FlyTo(Flight flight, const Node& to, Duration time, std::function<void()> landed) {
  Node& copy = *flight.copy;
  flights_.push_back(std::move(flight));
  runtime_.tweens().ScaleLocal(copy, ScaleToSizeOf(copy, to), time).SetEase(Ease::OutQuad);
  runtime_.tweens()
      .MoveWorld(copy, to.WorldPosition(), time)
      .SetEase(Ease::OutQuad)
      .SetOnComplete([this, node = &copy, landed = std::move(landed)] {
        Forget(node);
        node->Destroy();
        landed();
      });
}

void TableAnimationPlayer::Forget(const Node* copy) {
  // Also clears out flights whose copies were destroyed elsewhere.
  std::erase_if(flights_, [copy](const Flight& flight) { return flight.copy == copy || !flight.alive.Alive(); });
}

// Removes a seat's flights before they land, so their landing redraws do not come. If one was
// heading for a middle card, that card is redrawn here, after the list is cleaned; while the
// flight was listed it would be concealed again.
void TableAnimationPlayer::DropFlightsOf(int panel) {
  bool middle = false;
  for (const Flight& flight : Live()) {
    if (flight.panel != panel) continue;
    middle = middle || flight.middle.has_value();
    flight.copy->Destroy();
  }
  std::erase_if(flights_, [](const Flight& flight) { return !flight.alive.Alive(); });
  if (middle) redraws_.middleCards();
}

runtime::Image& TableAnimationPlayer::Middle(ExchangeTarget target) const {
  return target == ExchangeTarget::OpenCard ? *openCard_ : *closeCard_;
}

// Returns a separate list, so callers can destroy copies or change flights_ while going through
// it. Flights whose copy is gone are left out, which keeps their raw pointers from being used.
std::vector<TableAnimationPlayer::Flight> TableAnimationPlayer::Live() const {
  std::vector<Flight> live;
  std::copy_if(flights_.begin(), flights_.end(), std::back_inserter(live),
               [](const Flight& flight) { return flight.alive.Alive(); });
  return live;
}

}  // namespace tarvolo::table
