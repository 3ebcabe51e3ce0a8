#pragma once
// One seat panel's widgets, bound by the panel's path ("myPlayer", "Opponent1" ... "Opponent5"), and drawn from
// the seat model: the player's avatar, name and chips, the marks, the cards it shows, the turn ring and the chat
// bubble. The own panel's cards are buttons the user taps to choose a card for an exchange.

#include <string>
#include <vector>

#include "client/core/runtime/Node.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/table/model/OwnCards.h"
#include "client/core/table/model/SeatRing.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo::table {

class SeatView {
 public:
  SeatView(runtime::WidgetBinder& widgets, const std::string& path, bool own, int cardCount);

  // Names, chips and chat show as plain text; the ring starts hidden and the chat bubble closed.
  void Prepare();
  // The own panel draws the own cards from `ownCards`; an opponent panel the faces its seat shows.
  void Draw(const SeatPanel& panel, const OwnCards* ownCards);
  // The ring shows only on the seat in turn, filled to `fill`.
  void DrawRing(bool inTurn, double fill);
  void ShowChat(const std::string& text);
  void HideChat();

  int CardCount() const { return static_cast<int>(faces_.size()); }
  runtime::Button* CardButton(int index) const { return cardButtons_[static_cast<std::size_t>(index)]; }

 private:
  void DrawCards(const std::vector<std::string>& faces, bool backs, const OwnCards* ownCards);

  bool own_;
  runtime::Image* avatar_;
  runtime::Text* name_;
  runtime::Text* chips_;
  runtime::Node* nameplate_;
  runtime::Node* profile_;
  runtime::Node* invite_;
  runtime::Image* ring_;
  runtime::Node* dealer_;
  runtime::Node* packed_;
  runtime::Node* winner_;
  runtime::Node* loser_;
  runtime::Node* crown_;
  ::tarvolo::LeanPopup* chatBubble_;
  runtime::Text* chatText_;
  std::vector<runtime::Image*> faces_;
  std::vector<runtime::Node*> backs_;
  std::vector<runtime::Node*> highlights_;
  std::vector<runtime::Node*> jokerMarks_;
  std::vector<runtime::Button*> cardButtons_;
};

}  // namespace tarvolo::table
