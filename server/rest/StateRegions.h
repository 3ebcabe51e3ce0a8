#pragma once
// Which Indian state or union territory a position lies in, from a small bundled table of regions.

#include <string>

namespace tarvolo::server {

struct PlaceName {
  std::string state;    // empty outside the table
  std::string country;  // "India" inside the table, empty outside
};

PlaceName LocateState(double latitude, double longitude);

}  // namespace tarvolo::server
