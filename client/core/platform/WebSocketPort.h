#pragma once
// A WebSocket link to one URL, text frames in and out. Every callback arrives on the client's main thread.

#include <functional>
#include <string>
#include <string_view>

namespace tarvolo {

struct WebSocketCallbacks {
  std::function<void()> onOpen;
  std::function<void(std::string_view frame)> onText;
  std::function<void(std::string_view bytes)> onBinary;
  // The link could not be opened, or the peer or the network ended it.
  std::function<void(std::string_view reason)> onClosed;
};

class WebSocketPort {
 public:
  virtual ~WebSocketPort() = default;

  virtual void SetCallbacks(WebSocketCallbacks callbacks) = 0;

  // Starts opening a link ("ws://" or "wss://"), ending any previous one first. Then either onOpen
  // or onClosed follows.
  virtual void Open(const std::string& url) = 0;

  // Sends one text frame on an open link; does nothing when none is open.
  virtual void SendText(std::string_view frame) = 0;

  // Ends the link. No callback follows for it, not even onClosed.
  virtual void Close() = 0;
};

}  // namespace tarvolo
