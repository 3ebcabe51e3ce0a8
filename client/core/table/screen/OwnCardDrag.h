#pragma once
// Dragging one of the own cards: the drag chooses the card, a faded copy of it follows the pointer over the
// table, and lifting it over "OpenCard" or "CloseCard" asks for the exchange with that card; lifted anywhere
// else, the choice clears (a moment later, as the model decides).

#include <functional>
#include <optional>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/table/model/TableBeats.h"

namespace tarvolo::table {

class OwnCardDrag final : public runtime::Component, public runtime::DragReceiver {
 public:
  struct Handlers {
    // Chooses this card for the drag; false when it cannot be chosen now (outside the user's turn).
    std::function<bool()> choose;
    // The copy was lifted over a target, or away from both.
    std::function<void(std::optional<ExchangeTarget>)> drop;
  };

  // The copy flies on `layer`, above the seats and the middle cards.
  OwnCardDrag(runtime::Node& layer, Handlers handlers) : layer_(layer), handlers_(std::move(handlers)) {}

  void OnBeginDrag(const runtime::PointerEvent& event) override;
  void OnDrag(const runtime::PointerEvent& event) override;
  void OnEndDrag(const runtime::PointerEvent& event) override;

  // The target the copy lies on now, if any.
  std::optional<ExchangeTarget> TargetUnderCopy() const;
  // The copy goes at once and the drag's end asks for nothing (the turn is running out).
  void RemoveCopy();

 private:
  void OnDisable() override { RemoveCopy(); }
  void OnDestroy() override { RemoveCopy(); }

  runtime::Node& layer_;
  Handlers handlers_;
  runtime::Node* copy_ = nullptr;
  runtime::LifetimeToken copyAlive_;
};

}  // namespace tarvolo::table
