/*
 * Runs one WebSocket link at a time and turns QWebSocket's signals into the port's callbacks. Open
 * drops the old link, makes a fresh socket and connects its signals; the slots first compare their
 * own socket with socket_, so a replaced one stays silent. A link that fails or is dropped ends in
 * ReportClosed, which tears it down and calls onClosed, while Close, Open and the destructor use
 * EndLink alone and report nothing.
 */
#include "client/app/adapters/QtWebSocket.h"

#include <QUrl>

namespace tarvolo::qt {

namespace {

QString CloseReason(const QWebSocket& socket) {
  if (socket.error() != QAbstractSocket::UnknownSocketError) return socket.errorString();
  if (!socket.closeReason().isEmpty()) return socket.closeReason();
  return QStringLiteral("closed by the peer (code %1)").arg(static_cast<int>(socket.closeCode()));
}

}  // namespace

QtWebSocket::~QtWebSocket() { EndLink(); }

void QtWebSocket::Open(const std::string& url) {
  EndLink();
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme();
  auto* socket = new QWebSocket();
  socket_ = socket;
  if (!address.isValid() || (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
    // Reported from the event loop, like any other failed attempt, never from inside Open.
    QMetaObject::invokeMethod(
        socket,
        [this, socket, url] {
          // Disconnecting a socket does not withdraw a call already queued to it, so a Close or
          // Open in between must be noticed here.
          if (socket_ != socket) return;
          ReportClosed(QStringLiteral("not a ws:// or wss:// address: %1").arg(QString::fromStdString(url)));
        },
        Qt::QueuedConnection);
    return;
  }

  QObject::connect(socket, &QWebSocket::connected, socket, [this, socket] {
    if (socket_ == socket && callbacks_.onOpen) callbacks_.onOpen();
  });
  QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this, socket](const QString& message) {
    if (socket_ != socket || !callbacks_.onText) return;
    const QByteArray utf8 = message.toUtf8();
    // The view points into utf8, which dies with this slot, so a callback that keeps the text must
    // copy it.
    callbacks_.onText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  });
  QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket, [this, socket](const QByteArray& bytes) {
    if (socket_ != socket || !callbacks_.onBinary) return;
    callbacks_.onBinary(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  // A failed attempt emits the error and then, usually, disconnected; a dropped link only disconnected. The
  // link ends once, at whichever comes first once the socket is down, with the error's text when there was one.
  QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
                   [this, socket](QAbstractSocket::SocketError) {
                     if (socket_ == socket && socket->state() == QAbstractSocket::UnconnectedState)
                       ReportClosed(CloseReason(*socket));
                   });
  QObject::connect(socket, &QWebSocket::disconnected, socket, [this, socket] {
    if (socket_ == socket) ReportClosed(CloseReason(*socket));
  });
  socket->open(address);
}

void QtWebSocket::SendText(std::string_view frame) {
  // A frame sent before the link is up or after it ends is dropped, neither queued nor reported.
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
  socket_->sendTextMessage(QString::fromUtf8(frame.data(), static_cast<qsizetype>(frame.size())));
}

void QtWebSocket::Close() { EndLink(); }

void QtWebSocket::EndLink() {
  QWebSocket* socket = socket_.data();
  socket_.clear();
  if (!socket) return;
  // Signals are cut before abort, which may emit disconnected and would otherwise lead back here
  // through ReportClosed.
  socket->disconnect();
  socket->abort();
  // EndLink can run inside one of this socket's own signals, so deleting it must wait for the
  // event loop.
  socket->deleteLater();
}

void QtWebSocket::ReportClosed(const QString& reason) {
  // The old link is gone before the callback runs, so onClosed may call Open and keep the new
  // socket.
  EndLink();
  if (callbacks_.onClosed) callbacks_.onClosed(reason.toStdString());
}

}  // namespace tarvolo::qt
