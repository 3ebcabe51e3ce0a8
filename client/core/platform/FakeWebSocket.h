#pragma once
// A WebSocket for tests: it records what the client opens and sends, and the test plays the server's part.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/core/platform/WebSocketPort.h"

namespace tarvolo {

class FakeWebSocket final : public WebSocketPort {
 public:
  void SetCallbacks(WebSocketCallbacks callbacks) override { callbacks_ = std::move(callbacks); }

  void Open(const std::string& url) override {
    openedUrls.push_back(url);
    opening = true;
    open = false;
  }

  void SendText(std::string_view frame) override {
    if (open) sent.emplace_back(frame);
  }

  void Close() override {
    ++closeCalls;
    opening = false;
    open = false;
  }

  // The server's side. Each does nothing unless the link is in the state it needs.
  void AcceptOpen() {
    if (!opening) return;
    opening = false;
    open = true;
    if (callbacks_.onOpen) callbacks_.onOpen();
  }
  void Receive(std::string_view frame) {
    if (open && callbacks_.onText) callbacks_.onText(frame);
  }
  void ReceiveBinary(std::string_view bytes) {
    if (open && callbacks_.onBinary) callbacks_.onBinary(bytes);
  }
  void EndFromPeer(std::string_view reason = "closed by the peer") {
    if (!open && !opening) return;
    open = false;
    opening = false;
    if (callbacks_.onClosed) callbacks_.onClosed(reason);
  }

  // The frames sent since the last call.
  std::vector<std::string> TakeSent() { return std::exchange(sent, {}); }

  std::vector<std::string> openedUrls;
  std::vector<std::string> sent;
  int closeCalls = 0;
  bool opening = false;
  bool open = false;

 private:
  WebSocketCallbacks callbacks_;
};

}  // namespace tarvolo
