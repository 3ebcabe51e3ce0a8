// A command-line look at what the client core can do so far: the wire names and the enumerations.
#include <fmt/core.h>

#include "common/wire/APIName.h"
#include "common/wire/EnumNames.h"
#include "common/wire/EventName.h"

int main() {
  using namespace tarvolo;
  fmt::print("Tarvolo client core\n");
  fmt::print("{} socket events, {} REST paths\n", EventName::all.size(), APIName::all.size());
  fmt::print("table states:");
  for (const auto& [name, value] : EnumNames<GameStatus>::entries) fmt::print(" {}={}", name, static_cast<int>(value));
  fmt::print("\n");
}
