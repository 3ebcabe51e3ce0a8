/*
 * Makes bot profiles, counting ids downward so that none repeats within one roster, and picks at
 * random among the names still free.
 */
#include "server/game/BotRoster.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarvolo::server {
namespace {

constexpr std::array<std::string_view, 16> kNames = {"Aarav", "Meera", "Kabir", "Isha",  "Rohan", "Anaya",
                                                     "Vihaan", "Diya", "Arjun", "Sara",  "Dev",   "Tara",
                                                     "Neel",   "Riya", "Kiran", "Zoya"};
constexpr int kAvatarCount = 12;

}  // namespace

PlayerProfile BotRoster::Next(RandomSource& random, const std::vector<std::string>& namesInUse) {
  std::vector<std::string> free;
  for (std::string_view name : kNames) {
    std::string botName = "Bot " + std::string(name);
    // The comparison includes the "Bot " prefix, so a person called Meera does not block "Bot
    // Meera".
    if (std::find(namesInUse.begin(), namesInUse.end(), botName) == namesInUse.end()) free.push_back(std::move(botName));
  }
  PlayerProfile bot;
  bot.userId = nextId_--;
  // With all sixteen names taken the id supplies the name: -1020 becomes "Bot 1020".
  bot.name = free.empty() ? "Bot " + std::to_string(-bot.userId) : free[random.Below(free.size())];
  bot.profileImage = static_cast<int>(random.Below(kAvatarCount));
  bot.isBot = true;
  return bot;
}

}  // namespace tarvolo::server
