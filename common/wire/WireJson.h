#pragma once
// The JSON model of the wire: objects keep the order in which their members were written or received.

#include <nlohmann/json.hpp>

namespace tarvolo {

using Json = nlohmann::ordered_json;

}  // namespace tarvolo
