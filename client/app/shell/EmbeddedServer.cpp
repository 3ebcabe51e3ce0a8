/*
 * Tells whether an entry is on this machine, starts a server for it and moves an entry to another
 * port. The server is configured with port 0, so its real port is known only once it listens, and
 * EntryOnPort can be applied only after that.
 */
#include "client/app/shell/EmbeddedServer.h"

#include <QHostAddress>
#include <QString>
#include <QUrl>

#include "server/config/ServerConfig.h"

namespace tarvolo::qt {

namespace {

bool IsLoopbackAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address));
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress host(url.host());
  return !host.isNull() && host.isLoopback();
}

std::string WithPort(const std::string& address, std::uint16_t port) {
  QUrl url(QString::fromStdString(address));
  url.setPort(port);
  return url.toString().toStdString();
}

}  // namespace

bool IsLoopbackEntry(const ServerDetail& entry) {
  // Both addresses must be local, since EntryOnPort moves both to the same port.
  return IsLoopbackAddress(entry.serverBaseUrl) && IsLoopbackAddress(entry.socketServerURL);
}

ServerDetail EntryOnPort(const ServerDetail& entry, std::uint16_t port) {
  ServerDetail moved = entry;
  moved.serverBaseUrl = WithPort(entry.serverBaseUrl, port);
  moved.socketServerURL = WithPort(entry.socketServerURL, port);
  return moved;
}

std::variant<std::unique_ptr<server::GameServer>, std::string> StartEmbeddedServer(
    const ServerManager& client, const ServerDetail& entry, const std::filesystem::path& serverConfigFile,
    const std::filesystem::path& dataFolder, std::optional<int> botsAfterSeconds, server::ServerLog log) {
  auto loaded = server::LoadServerConfig(serverConfigFile);
  if (const auto* error = std::get_if<std::string>(&loaded)) return "server configuration: " + *error;
  server::ServerConfig config = std::get<server::ServerConfig>(std::move(loaded));
  config.port = 0;
  // Client and server must agree on these three values, so they replace whatever the file says.
  config.cipherPassphrase = client.cipherPassphrase;
  config.apiKey = client.apiKey;
  config.encryptPayloads = entry.isEncrepted;
  // Tests whether a value was given, not its size: 0 also replaces the file's wait.
  if (botsAfterSeconds) config.tables.waitingForOpponentsSeconds = *botsAfterSeconds;
  return server::StartLoopbackServer(std::move(config), dataFolder, std::move(log));
}

}  // namespace tarvolo::qt
