/*
 * Finds the region for a position by testing it against a fixed table of latitude and longitude
 * boxes. LocateState goes through the whole table and keeps the smallest box that contains the
 * point, so the order of rows matters only when two areas are equal. A region with several rows is
 * matched box by box, each with its own area. The names are returned as written and the ban check
 * compares them exactly, so a renamed row also changes which settings entries match.
 */
#include "server/rest/StateRegions.h"

#include <array>
#include <limits>
#include <string_view>

namespace tarvolo::server {
namespace {

// Bounding boxes of the states and union territories, in degrees; a thin or slanted region is a few boxes.
// Boxes of neighbours overlap; a position in several boxes is given to the smallest, which is right for the
// small regions inside larger boxes and close enough along borders for an eligibility check.
struct Region {
  std::string_view name;
  // South must not exceed north, nor west exceed east, or the box can never match.
  double south, north, west, east;
};

// The array's size follows from the list, so rows can be added freely. Rows of one region must
// repeat its name letter for letter.
constexpr std::array kRegions{
    Region{"Andaman and Nicobar Islands", 6.7, 13.7, 92.2, 94.0},
    Region{"Andhra Pradesh", 12.6, 19.2, 76.7, 84.8},
    Region{"Arunachal Pradesh", 26.6, 29.5, 91.5, 97.4},
    Region{"Assam", 24.1, 28.0, 89.7, 96.1},
    Region{"Bihar", 24.3, 27.5, 83.3, 88.3},
    Region{"Chandigarh", 30.65, 30.8, 76.68, 76.85},
    Region{"Chhattisgarh", 17.8, 24.1, 80.2, 84.4},
    Region{"Dadra and Nagar Haveli and Daman and Diu", 20.0, 20.8, 72.7, 73.2},
    Region{"Delhi", 28.4, 28.9, 76.8, 77.35},
    Region{"Goa", 14.9, 15.8, 73.7, 74.3},
    Region{"Gujarat", 20.1, 24.7, 68.1, 74.5},
    Region{"Haryana", 27.6, 30.9, 74.5, 77.6},
    Region{"Himachal Pradesh", 30.4, 33.2, 75.6, 79.0},
    Region{"Jammu and Kashmir", 32.3, 35.1, 73.0, 76.8},
    Region{"Jharkhand", 21.9, 25.3, 83.3, 87.9},
    Region{"Karnataka", 11.5, 18.5, 74.0, 78.6},
    Region{"Kerala", 8.2, 9.5, 76.6, 77.2},
    Region{"Kerala", 9.5, 10.5, 76.0, 77.2},
    Region{"Kerala", 10.5, 11.5, 75.6, 76.8},
    Region{"Kerala", 11.5, 12.8, 74.8, 75.9},
    Region{"Ladakh", 32.3, 36.0, 75.3, 80.3},
    Region{"Lakshadweep", 8.0, 12.5, 71.7, 74.0},
    Region{"Madhya Pradesh", 21.0, 26.9, 74.0, 82.8},
    Region{"Maharashtra", 15.6, 22.1, 72.6, 80.9},
    Region{"Manipur", 23.8, 25.7, 93.0, 94.8},
    Region{"Meghalaya", 25.0, 26.1, 89.8, 92.8},
    Region{"Mizoram", 21.9, 24.5, 92.2, 93.5},
    Region{"Nagaland", 25.2, 27.0, 93.3, 95.3},
    Region{"Odisha", 17.8, 22.6, 81.3, 87.5},
    Region{"Puducherry", 11.85, 12.05, 79.7, 79.9},
    Region{"Punjab", 29.5, 32.5, 73.9, 76.9},
    Region{"Rajasthan", 23.0, 30.2, 69.5, 78.3},
    Region{"Sikkim", 27.0, 28.2, 88.0, 88.9},
    Region{"Tamil Nadu", 8.0, 11.9, 76.2, 80.4},
    Region{"Tamil Nadu", 11.9, 13.6, 78.2, 80.4},
    Region{"Telangana", 15.8, 19.9, 77.2, 81.3},
    Region{"Tripura", 22.9, 24.5, 91.1, 92.3},
    Region{"Uttar Pradesh", 23.9, 30.4, 77.1, 84.6},
    Region{"Uttarakhand", 28.7, 31.5, 77.6, 81.0},
    Region{"West Bengal", 21.5, 27.2, 85.8, 89.9},
};

}  // namespace

PlaceName LocateState(double latitude, double longitude) {
  const Region* best = nullptr;
  // Starts at infinity so that the first box containing the point is always taken.
  double bestArea = std::numeric_limits<double>::infinity();
  for (const Region& region : kRegions) {
    // Edges belong to the box, so a point on a shared edge matches both neighbours.
    if (latitude < region.south || latitude > region.north || longitude < region.west || longitude > region.east) {
      continue;
    }
    // Area in square degrees, used only for ranking. At 28.6, 77.2 four boxes match: Delhi with
    // 0.5 × 0.55 = 0.275, Haryana with 10.23, Uttar Pradesh with 48.75 and Rajasthan with 63.36,
    // so Delhi is chosen.
    const double area = (region.north - region.south) * (region.east - region.west);
    if (area < bestArea) {
      bestArea = area;
      best = &region;
    }
  }
  // No box contains the point: state and country are both empty, which callers must expect.
  if (best == nullptr) return {};
  return {std::string(best->name), "India"};
}

}  // namespace tarvolo::server
