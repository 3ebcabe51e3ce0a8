#include "server/game/BotRoster.h"

#include <array>
#include <string_view>

namespace tarvolo::server {
namespace {

constexpr std::array<std::string_view, 16> kNames = {"Aarav", "Meera", "Kabir", "Isha",  "Rohan", "Anaya",
                                                     "Vihaan", "Diya", "Arjun", "Sara",  "Dev",   "Tara",
                                                     "Neel",   "Riya", "Kiran", "Zoya"};
constexpr int kAvatarCount = 12;

}  // namespace

PlayerProfile BotRoster::Next(RandomSource& random) {
  PlayerProfile bot;
  bot.userId = nextId_--;
  bot.name = "Bot " + std::string(kNames[random.Below(kNames.size())]);
  bot.profileImage = static_cast<int>(random.Below(kAvatarCount));
  bot.isBot = true;
  return bot;
}

}  // namespace tarvolo::server
