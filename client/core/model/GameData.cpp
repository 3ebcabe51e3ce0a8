/*
 * Names image resources, converts between card codes and cards, and updates the session's balance
 * and table state. The user's own cards and an opponent's take the same path: the codes are
 * arranged, then turned into cards. The balance and the room state are shared with GameManager, so
 * changes to them write to both objects.
 */
#include "client/core/model/GameData.h"

#include "client/core/model/CardArrangement.h"
#include "client/core/model/GameManager.h"

namespace tarvolo {

std::string GameData::GetAvtar(int index) { return "Avatars\\" + std::to_string(index); }

std::string GameData::GetCard(std::string_view cardCode) { return "Cards\\" + std::string(cardCode); }

std::vector<Card> GameData::ConvertStringToCard(const std::vector<std::string>& cardCodes) {
  std::vector<Card> cards(cardCodes.size());
  for (std::size_t i = 0; i < cardCodes.size(); ++i) cards[i].SetCard(cardCodes[i]);
  return cards;
}

std::vector<std::string> GameData::ConvertCardToString(const std::vector<Card>& cards) {
  std::vector<std::string> codes;
  codes.reserve(cards.size());
  for (const Card& card : cards) codes.push_back(card.card);
  return codes;
}

void GameData::SetCardsToGameDataMyCards(const std::vector<std::string>& cardCodes) {
  myCards = SortCardsListOpponent(cardCodes);
}

std::vector<Card> GameData::SortCardsListOpponent(const std::vector<std::string>& cardCodes) const {
  // The order depends on the game mode and wild joker at the time of the call, so both must be set
  // first; a later change does not reorder cards already returned.
  return ConvertStringToCard(ArrangeCards(cardCodes, manager_.gameMode, wildJokerVCardalue));
}

void GameData::VcoinUpdate(std::int64_t amount) {
  // The stored amount is a float; the balance itself is set last so no precision is lost from it.
  manager_.UserChipsAmount(static_cast<double>(amount));
  // The setter above has already written VCoins from a double, where 9007199254740993 would become
  // 9007199254740992.
  userData.Content.VCoins = amount;
}

std::int64_t GameData::GetVcoin() const { return userData.Content.VCoins; }

void GameData::ResetGameDataAfterLeavingRoom() {
  manager_.RoomId = "-1";
  manager_.gameType = GameType::Freemium;
  isPrivateGame = false;
  roomJoinData = JoinData{};
  roomJoinJsonData = nullptr;
  myCards.clear();
  myCardsJson = nullptr;
}

}  // namespace tarvolo
