/*
 * Checks the conversion between enum values and their wire names, and pins the lists of event
 * names and API paths. Parsing takes a whole number or an exact name and gives nullopt for
 * anything else.
 */
#include "common/wire/EnumNames.h"

#include <gtest/gtest.h>

#include "common/wire/APIName.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

TEST(ParseEnum, TakesTheNumberOrTheExactName) {
  EXPECT_EQ(ParseEnum<GameStatus>("3"), GameStatus::roundstart);
  EXPECT_EQ(ParseEnum<GameStatus>("roundstart"), GameStatus::roundstart);
  EXPECT_EQ(ParseEnum<Scene>("-1"), Scene::None);
  EXPECT_EQ(ParseEnum<UserFriendStatus>("BloackUser"), UserFriendStatus::BloackUser);
  // A sign is allowed in front of the number, plus as well as minus.
  EXPECT_EQ(ParseEnum<PlayerAction>("+7"), PlayerAction::pack);
}

TEST(ParseEnum, RefusesOtherSpellingsAndPartialNumbers) {
  // Wrong case, empty text, a leading space, trailing characters, a fraction and a number too
  // large are each refused rather than partly read.
  for (const char* text : {"RoundStart", "", " 3", "3x", "3.0", "99999999999", "Tv 3"}) {
    EXPECT_EQ(ParseEnum<GameStatus>(text), std::nullopt) << text;
  }
}

TEST(EnumName, NamesEveryEnumerator) {
  for (const auto& [name, value] : EnumNames<PlayerAction>::entries) EXPECT_EQ(EnumName(value), name);
  // A value without an enumerator gives an empty name instead of failing.
  EXPECT_EQ(EnumName(static_cast<GameMode>(9)), "");
}

TEST(WireNames, EventNamesAreTheirOwnValuesAndPathsAreRelative) {
  // Adding or removing a name means changing this count as well.
  EXPECT_EQ(EventName::all.size(), 47u);
  EXPECT_EQ(EventName::all.front(), "LOGIN");
  EXPECT_EQ(EventName::all.back(), "ON_TOURNEY_STATUS_CHANGE");
  EXPECT_EQ(EventName::GET_TournyDetails, "GET_TournyDetails");
  EXPECT_EQ(APIName::all.size(), 20u);
  for (auto path : APIName::all) EXPECT_NE(path.front(), '/') << path;
  EXPECT_EQ(APIName::GeolocationCheckBan, "geolocation/check-ban");
}

}  // namespace
}  // namespace tarvolo
