/*
 * Maps enumerators to names and back through one table for each enum, a compile-time array in a
 * specialisation of EnumNames. EnumName searches the table by value and ParseEnum by text, both
 * from the front, and ParseEnum goes on to numbers only when no name fits. The two are not exact
 * opposites: ParseEnum also accepts numbers that have no enumerator, and for those EnumName gives
 * an empty view.
 */
#pragma once
// Enumerator names and the name-or-number parse: "3" and "roundstart" both give GameStatus::roundstart.

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "common/wire/Enumerations.h"

namespace tarvolo {

// Declared but not defined, so using EnumName or ParseEnum with an enum that has no table fails to
// compile.
template <class E>
struct EnumNames;

// The preprocessor splits the braced pairs at their commas, and __VA_ARGS__ puts them back
// together, commas included. to_array counts the entries, so a new one needs no change of size.
#define TARVOLO_ENUM_NAMES(Enum, ...)                                                                   \
  template <>                                                                                         \
  struct EnumNames<Enum> {                                                                            \
    static constexpr auto entries = std::to_array<std::pair<std::string_view, Enum>>({__VA_ARGS__}); \
  }

TARVOLO_ENUM_NAMES(GameType, {"Freemium", GameType::Freemium}, {"RealMoney", GameType::RealMoney},
                   {"Tourny", GameType::Tourny});
TARVOLO_ENUM_NAMES(GameMode, {"Tv3", GameMode::Tv3}, {"Tv4", GameMode::Tv4}, {"TvJ", GameMode::TvJ});
TARVOLO_ENUM_NAMES(GameStatus, {"idle", GameStatus::idle}, {"waitingforopponents", GameStatus::waitingforopponents},
                   {"roundsetup", GameStatus::roundsetup}, {"roundstart", GameStatus::roundstart},
                   {"roundend", GameStatus::roundend}, {"gamecancel", GameStatus::gamecancel},
                   {"gameover", GameStatus::gameover});
// "idle" is also a GameStatus name and "pack" a PlayerAction one. Each table is searched on its
// own, so the same text can serve several enums.
TARVOLO_ENUM_NAMES(PlayerStatus, {"idle", PlayerStatus::idle}, {"playing", PlayerStatus::playing},
                   {"pack", PlayerStatus::pack});
TARVOLO_ENUM_NAMES(PlayerAction, {"chaal", PlayerAction::chaal}, {"chaal2x", PlayerAction::chaal2x},
                   {"exchangecardwithopencard", PlayerAction::exchangecardwithopencard},
                   {"exchangecardwithclosecard", PlayerAction::exchangecardwithclosecard},
                   {"sideshowrequest", PlayerAction::sideshowrequest},
                   {"sideshowresponse", PlayerAction::sideshowresponse}, {"show", PlayerAction::show},
                   {"pack", PlayerAction::pack});
TARVOLO_ENUM_NAMES(ToureneyStatus, {"Upcoming", ToureneyStatus::Upcoming},
                   {"WaitingForPlayers", ToureneyStatus::WaitingForPlayers}, {"Live", ToureneyStatus::Live},
                   {"Completed", ToureneyStatus::Completed}, {"Cancelled", ToureneyStatus::Cancelled});
// Names are matched byte for byte, so a text has to spell AlreadyReqeusted and BloackUser just as
// they stand here.
TARVOLO_ENUM_NAMES(UserFriendStatus, {"ItsNotYourFriend", UserFriendStatus::ItsNotYourFriend},
                   {"AlreadyReqeusted", UserFriendStatus::AlreadyReqeusted},
                   {"AlreadyMyFriend", UserFriendStatus::AlreadyMyFriend},
                   {"RejectedMyRequest", UserFriendStatus::RejectedMyRequest},
                   {"BloackUser", UserFriendStatus::BloackUser});
TARVOLO_ENUM_NAMES(LoginType, {"Guest", LoginType::Guest}, {"MobileOtp", LoginType::MobileOtp},
                   {"EmailOtp", LoginType::EmailOtp});
TARVOLO_ENUM_NAMES(ProfileImageType, {"DefultProfile", ProfileImageType::DefultProfile},
                   {"FBImage", ProfileImageType::FBImage});
TARVOLO_ENUM_NAMES(Scene, {"None", Scene::None}, {"SplashScene", Scene::SplashScene},
                   {"LoginScene", Scene::LoginScene}, {"HomeScene", Scene::HomeScene},
                   {"GameScene", Scene::GameScene}, {"TV4GameScene", Scene::TV4GameScene},
                   {"TVJGameScene", Scene::TVJGameScene});
TARVOLO_ENUM_NAMES(LogColor, {"White", LogColor::White}, {"Red", LogColor::Red}, {"Green", LogColor::Green},
                   {"Yellow", LogColor::Yellow});

#undef TARVOLO_ENUM_NAMES

// The enumerator's name, or an empty view for a value that has none.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [name, enumerator] : EnumNames<E>::entries) {
    if (enumerator == value) return name;
  }
  return {};
}

// The standard name-or-number parse: a decimal number (any value, like a cast), or a name spelled exactly.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
  for (const auto& [name, enumerator] : EnumNames<E>::entries) {
    if (name == text) return enumerator;
  }
  int number = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus sign but no plus, so the plus of "+3" is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, number);
  // An empty text, a lone "+", a number too large for int and leftovers as in "3x" all give
  // nothing.
  if (first == last || error != std::errc{} || end != last) return std::nullopt;
  // The number is not looked up in the table, so a caller that needs a known enumerator can test
  // whether EnumName gives a name for it.
  return static_cast<E>(number);
}

}  // namespace tarvolo
