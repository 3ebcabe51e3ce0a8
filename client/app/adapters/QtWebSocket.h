#pragma once
// The WebSocket port on QWebSocket (ws and wss). The socket lives on the thread that creates the adapter, the UI
// thread, so every callback arrives there. Each link gets its own QWebSocket: once a link is closed or replaced,
// its socket is cut off from the callbacks, so nothing of it follows Close() or a new Open().

#include <QObject>
#include <QPointer>
#include <QWebSocket>

#include "client/core/platform/WebSocketPort.h"

namespace tarvolo::qt {

class QtWebSocket final : public WebSocketPort {
 public:
  QtWebSocket() = default;
  ~QtWebSocket() override;
  QtWebSocket(const QtWebSocket&) = delete;
  QtWebSocket& operator=(const QtWebSocket&) = delete;

  void SetCallbacks(WebSocketCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void Open(const std::string& url) override;
  void SendText(std::string_view frame) override;
  void Close() override;

 private:
  void EndLink();
  void ReportClosed(const QString& reason);

  WebSocketCallbacks callbacks_;
  QPointer<QWebSocket> socket_;
};

}  // namespace tarvolo::qt
