#pragma once
// What a pushed-event handler receives: the event's name and its data object, still enveloped ({"Data": ...}).

#include <string>

#include "common/wire/WireJson.h"

namespace tarvolo {

struct SocketEvent {
  std::string name;
  Json data = Json::object();
};

}  // namespace tarvolo
