/*
 * Implements WebSocketPort over one plain TCP link at a time. Open replaces the current link and
 * chains resolve, connect and handshake, after which reading and writing each re-arm themselves
 * from their completion handlers. Each handler holds its link by shared pointer and compares it
 * with link_, so work left over from an ended link is recognised and dropped.
 */
#pragma once
// A real WebSocket port for the interoperability tests, on Boost.Beast. Nothing runs on its own: Poll() runs
// whatever network work is ready, so every callback arrives on the test's thread, as on the client's main thread.

#include "client/core/platform/WebSocketPort.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

namespace tarvolo {

class BeastWebSocket final : public WebSocketPort {
 public:
  void SetCallbacks(WebSocketCallbacks callbacks) override { callbacks_ = std::move(callbacks); }

  void Open(const std::string& url) override {
    Close();
    auto link = std::make_shared<Link>(io_);
    link_ = link;
    const auto [host, port, target] = Split(url);
    link->host = host;
    link->resolver.async_resolve(host, port, [this, link, target = target](const auto& error, const auto& results) {
      if (Failed(link, error)) return;
      auto& tcp = boost::beast::get_lowest_layer(link->ws);
      tcp.async_connect(results, [this, link, target](const auto& error2, const auto&) {
        if (Failed(link, error2)) return;
        link->ws.async_handshake(link->host, target, [this, link](const auto& error3) {
          if (Failed(link, error3)) return;
          link->open = true;
          if (callbacks_.onOpen) callbacks_.onOpen();
          Read(link);
          Write(link);
        });
      });
    });
  }

  void SendText(std::string_view frame) override {
    // Frames given before the handshake has finished are dropped, not queued.
    if (!link_ || !link_->open) return;
    link_->outbox.emplace_back(frame);
    // With more than one frame queued, a write is already under way and its handler sends the
    // next. Beast allows one pending text write per stream.
    if (link_->outbox.size() == 1) Write(link_);
  }

  void Close() override {
    if (!link_) return;
    boost::system::error_code ignored;
    // Closes the TCP socket without a WebSocket closing handshake. The pending handlers then find
    // that link_ has changed, so onClosed is not called for a local close.
    boost::beast::get_lowest_layer(link_->ws).socket().close(ignored);
    link_.reset();
  }

  void Poll() {
    io_.poll();
    // Poll leaves the context stopped once it runs out of work, and without a restart later calls
    // would run nothing.
    io_.restart();
  }

 private:
  struct Link {
    explicit Link(boost::asio::io_context& io) : resolver(io), ws(io) {}
    boost::asio::ip::tcp::resolver resolver;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    std::string host;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    bool open = false;
  };

  struct Parts {
    std::string host, port, target;
  };

  static Parts Split(const std::string& url) {
    const auto rest = url.substr(url.find("://") + 3);
    const auto slash = rest.find('/');
    const auto authority = rest.substr(0, slash);
    const auto colon = authority.rfind(':');
    return {authority.substr(0, colon), colon == std::string::npos ? "80" : authority.substr(colon + 1),
            slash == std::string::npos ? "/" : rest.substr(slash)};
  }

  // True when the work belongs to an ended link or failed; a failure of the current link is reported once.
  bool Failed(const std::shared_ptr<Link>& link, const boost::system::error_code& error) {
    if (link != link_) return true;
    if (!error) return false;
    // Cleared before the callback, so the callback may call Open and its new link is not lost
    // afterwards.
    link_.reset();
    if (callbacks_.onClosed) callbacks_.onClosed(error.message());
    return true;
  }

  void Read(const std::shared_ptr<Link>& link) {
    link->ws.async_read(link->buffer, [this, link](const auto& error, std::size_t) {
      if (Failed(link, error)) return;
      // Copied out first, so the buffer is empty for the next message whatever the callback does.
      const std::string data = boost::beast::buffers_to_string(link->buffer.data());
      link->buffer.consume(link->buffer.size());
      const bool text = link->ws.got_text();
      if (text && callbacks_.onText) callbacks_.onText(data);
      if (!text && callbacks_.onBinary) callbacks_.onBinary(data);
      // The callback may have closed or replaced the link, and then reading must not go on.
      if (link == link_) Read(link);
    });
  }

  void Write(const std::shared_ptr<Link>& link) {
    if (link->outbox.empty() || !link->open) return;
    link->ws.text(true);
    // The write refers to the queued string itself, so the frame stays at the front until the
    // handler removes it. Appending to a deque does not move its elements.
    link->ws.async_write(boost::asio::buffer(link->outbox.front()), [this, link](const auto& error, std::size_t) {
      if (Failed(link, error)) return;
      link->outbox.pop_front();
      Write(link);
    });
  }

  boost::asio::io_context io_;
  std::shared_ptr<Link> link_;
  WebSocketCallbacks callbacks_;
};

}  // namespace tarvolo
