#pragma once
// Which server the client plays against. The choice is empty (the configuration's entry in use), the name of a
// server entry (any case), or the address of a tarvolo-server started elsewhere: "http://192.168.1.20:7450"
// sends REST calls there and opens the socket on ws:// of the same host and port (https gives wss://). An
// address becomes a new entry, encrypted like the configuration's entry in use, and the entry in use.

#include <QString>
#include <string>
#include <variant>

#include "client/core/net/ServerManager.h"

namespace tarvolo::qt {

struct ChosenServer {
  // A server given by its address runs elsewhere: the application starts no embedded server for it, even on
  // this machine's loopback address.
  bool startedElsewhere = false;
};

// Makes the chosen server the entry in use; what is wrong with the choice otherwise.
std::variant<ChosenServer, std::string> ChooseServer(ServerManager& configuration, const QString& choice);

}  // namespace tarvolo::qt
