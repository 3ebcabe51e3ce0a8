/*
 * Resolves the user's choice by changing the configuration in place: a name selects an existing
 * entry, an address appends one and selects it. A choice that fails leaves the configuration as it
 * was and returns a message.
 */
#include "client/app/shell/ServerChoice.h"

#include <QUrl>

namespace tarvolo::qt {

namespace {

constexpr const char* kAddressEntryName = "Server from the command line";

bool IsSecure(const QString& scheme) { return scheme == QLatin1String("https") || scheme == QLatin1String("wss"); }

ServerDetail EntryForAddress(const QUrl& address, bool encrypted) {
  // Any scheme other than https or wss, in any case, is treated as plain http and ws.
  const bool secure = IsSecure(address.scheme().toLower());
  QUrl rest;
  rest.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
  rest.setHost(address.host());
  rest.setPort(address.port());
  QString path = address.path();
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  rest.setPath(path);
  QUrl socket;
  socket.setScheme(secure ? QStringLiteral("wss") : QStringLiteral("ws"));
  socket.setHost(address.host());
  socket.setPort(address.port());

  ServerDetail entry;
  entry.serverName = kAddressEntryName;
  entry.serverBaseUrl = rest.toString().toStdString();
  entry.socketServerURL = socket.toString().toStdString();
  entry.isEncrepted = encrypted;
  return entry;
}

std::string EntryNames(const ServerManager& configuration) {
  std::string names;
  for (const ServerDetail& entry : configuration.serverList) {
    names += (names.empty() ? "\"" : ", \"") + entry.serverName + "\"";
  }
  return names.empty() ? "none" : names;
}

}  // namespace

std::variant<ChosenServer, std::string> ChooseServer(ServerManager& configuration, const QString& choice) {
  if (choice.isEmpty()) return ChosenServer{};
  // This mark alone separates addresses from names, so an entry whose name contains it cannot be
  // chosen by name.
  if (choice.contains(QLatin1String("://"))) {
    const QUrl address(choice, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) return "not a server address: " + choice.toStdString();
    const ServerDetail* current = configuration.currentServer();
    // The flag is read before push_back runs, which may move the list and leave the pointer
    // dangling. With no entry in use, encryption is on.
    configuration.serverList.push_back(EntryForAddress(address, current ? current->isEncrepted : true));
    configuration.currentServerIndex(static_cast<int>(configuration.serverList.size()) - 1);
    return ChosenServer{true};
  }
  for (std::size_t i = 0; i < configuration.serverList.size(); ++i) {
    // The first match wins when names differ only in case.
    if (QString::fromStdString(configuration.serverList[i].serverName).compare(choice, Qt::CaseInsensitive) == 0) {
      configuration.currentServerIndex(static_cast<int>(i));
      return ChosenServer{};
    }
  }
  return "no server entry is named \"" + choice.toStdString() + "\" (the entries: " + EntryNames(configuration) +
         "); give a name or an address such as http://192.168.1.20:7450";
}

}  // namespace tarvolo::qt
