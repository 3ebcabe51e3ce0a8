/*
 * Joins each accepted client socket to a second socket towards the server with Qt signals, so
 * bytes and closes cross both ways while the event loop runs. The pairs stay listed until CutAll
 * aborts them. The listener stays open meanwhile, so a client can connect again through the same
 * port.
 */
#include "tests/e2e/client/LinkCutter.h"

#include <QHostAddress>

namespace tarvolo::testing {

LinkCutter::LinkCutter(std::uint16_t serverPort) : serverPort_(serverPort) {
  QObject::connect(&listener_, &QTcpServer::newConnection, &listener_, [this] {
    while (QTcpSocket* client = listener_.nextPendingConnection()) PassOn(client);
  });
  listener_.listen(QHostAddress::LocalHost, 0);
}

LinkCutter::~LinkCutter() {
  CutAll();
  listener_.close();
}

std::uint16_t LinkCutter::Port() const { return listener_.isListening() ? listener_.serverPort() : 0; }

void LinkCutter::PassOn(QTcpSocket* client) {
  auto* server = new QTcpSocket(&listener_);
  client->setParent(&listener_);
  const auto relay = [](QTcpSocket* from, QTcpSocket* to) {
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] {
      if (to->state() == QAbstractSocket::ConnectedState) to->write(from->readAll());
    });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
  };
  relay(client, server);
  relay(server, client);
  // What the client sends before the server side is up waits in the client socket until it is.
  QObject::connect(server, &QTcpSocket::connected, client, [client, server] { server->write(client->readAll()); });
  server->connectToHost(QHostAddress::LocalHost, serverPort_);
  pairs_.push_back({client, server});
}

void LinkCutter::CutAll() {
  for (Pair& pair : pairs_) {
    for (QTcpSocket* socket : {pair.client.data(), pair.server.data()}) {
      if (!socket) continue;
      // The signals go first, since abort() emits disconnected and would run the relay's handler
      // on the other socket.
      socket->disconnect();
      socket->abort();
      socket->deleteLater();
    }
  }
  // A call with no pair listed is not counted as a cut.
  if (!pairs_.empty()) ++cuts_;
  pairs_.clear();
}

}  // namespace tarvolo::testing
