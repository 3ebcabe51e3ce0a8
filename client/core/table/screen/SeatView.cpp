/*
 * Binds one seat's widgets by path and repaints them from the seat model. Draw sets the marks and
 * cards afresh on each call, so nothing from an earlier player or game stays lit, and it passes
 * the cards to DrawCards, which decides slot by slot between face, back and nothing. The ring and
 * the chat bubble are driven separately and are not touched by Draw.
 */
#include "client/core/table/screen/SeatView.h"

#include <optional>

#include "client/core/table/screen/TableSprites.h"

namespace tarvolo::table {

// The own panel differs in two paths: its chips text has another name, and it has no invite node,
// so invite_ stays null there.
SeatView::SeatView(runtime::WidgetBinder& widgets, const std::string& path, bool own, int cardCount)
    : own_(own),
      avatar_(widgets.Require<runtime::Image>(path + "/playerProfileBtn/avtar")),
      name_(widgets.Require<runtime::Text>(path + "/nameplate/playerName")),
      chips_(widgets.Require<runtime::Text>(path + (own ? "/nameplate/walletMoneyText" : "/nameplate/playerAmount"))),
      nameplate_(widgets.RequireNode(path + "/nameplate")),
      profile_(widgets.RequireNode(path + "/playerProfileBtn")),
      invite_(own ? nullptr : widgets.RequireNode(path + "/inviteFriendGo")),
      ring_(widgets.Require<runtime::Image>(path + "/timeFillImage")),
      dealer_(widgets.RequireNode(path + "/dIconGo")),
      packed_(widgets.RequireNode(path + "/packPlayerGo")),
      winner_(widgets.RequireNode(path + "/winnerPlayerGo")),
      loser_(widgets.RequireNode(path + "/loosePlayerGo")),
      crown_(widgets.RequireNode(path + "/crownGo")),
      chatBubble_(widgets.Require<LeanPopup>(path + "/chatPopup")),
      chatText_(widgets.Require<runtime::Text>(path + "/chatPopup/chatText")) {
  // Widget names count from 1 and the vectors from 0, so "Card1" is index 0. The five vectors run
  // in parallel, one entry per card.
  for (int i = 1; i <= cardCount; ++i) {
    const std::string card = path + "/targetMyCardPlaceGo/CardsGo/Card" + std::to_string(i);
    faces_.push_back(widgets.Require<runtime::Image>(card));
    backs_.push_back(widgets.RequireNode(path + "/targetMyCardPlaceGo/closeCardGos/CardBack" + std::to_string(i)));
    highlights_.push_back(widgets.RequireNode(card + "/higlightRing"));
    jokerMarks_.push_back(widgets.RequireNode(card + "/jokerMark"));
    // Opponent cards are not buttons; CardButton returns null for them.
    cardButtons_.push_back(own ? widgets.Require<runtime::Button>(card) : nullptr);
  }
}

void SeatView::Prepare() {
  // Names and chat lines come from other players; with rich text on, markup in them would be
  // interpreted instead of shown.
  name_->richText = false;
  chips_->richText = false;
  chatText_->richText = false;
  ring_->node().SetActive(false);
}

void SeatView::Draw(const SeatPanel& panel, const OwnCards* ownCards) {
  const bool seated = panel.Occupied();
  nameplate_->SetActive(seated);
  profile_->SetActive(seated);
  if (invite_ != nullptr) invite_->SetActive(!seated);
  if (seated) {
    name_->text = panel.player->Name;
    chips_->text = std::to_string(panel.player->CurrentBalance);
    chips_->node().SetActive(true);
    avatar_->sprite = AvatarSprite(panel.player->ProfileImage);
  }
  dealer_->SetActive(seated && panel.dealer);
  packed_->SetActive(seated && panel.packed);
  winner_->SetActive(seated && panel.winner);
  loser_->SetActive(seated && panel.loser);
  crown_->SetActive(seated && panel.crown);
  if (!seated) {
    // An empty seat clears its cards too, or the last player's would stay on the table.
    DrawCards({}, false, nullptr);
    return;
  }
  // Until the own cards are known, the own panel is drawn like any other, from what its seat
  // shows.
  if (own_ && ownCards != nullptr && !ownCards->Cards().empty()) {
    DrawCards(ownCards->Cards(), false, ownCards);
  } else {
    DrawCards(panel.cards == SeatCards::Faces ? panel.faces : std::vector<std::string>{},
              panel.cards == SeatCards::Backs, ownCards);
  }
}

// Slots beyond the given faces show a back or nothing. With four slots, three faces and backs off,
// slots 0 to 2 show faces and slot 3 is empty; with no faces and backs on, all four show backs.
void SeatView::DrawCards(const std::vector<std::string>& faces, bool backs, const OwnCards* ownCards) {
  const std::optional<int> chosen = own_ && ownCards != nullptr ? ownCards->Choice() : std::nullopt;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    const bool face = i < faces.size();
    faces_[i]->node().SetActive(face);
    if (face) faces_[i]->sprite = CardSprite(faces[i]);
    backs_[i]->SetActive(!face && backs);
    // Without a choice the optional is empty and equals no slot, so no highlight is lit.
    highlights_[i]->SetActive(face && chosen == static_cast<int>(i));
    // The face test comes first because faces[i] exists only for those slots.
    jokerMarks_[i]->SetActive(face && ownCards != nullptr && ownCards->IsWildJoker(faces[i]));
  }
}

void SeatView::DrawRing(bool inTurn, double fill) {
  ring_->node().SetActive(inTurn);
  if (inTurn) ring_->SetFillAmount(static_cast<float>(fill));
}

void SeatView::ShowChat(const std::string& text) {
  chatText_->text = text;
  chatBubble_->Open();
}

void SeatView::HideChat() { chatBubble_->Close(); }

}  // namespace tarvolo::table
