#pragma once
// One client over WebSocket: an Engine.IO v4 session (open packet, server pings, pong deadline, frame
// limit) carrying one Socket.IO v5 connection on the namespace "/" (CONNECT, EVENT with acks, DISCONNECT).
// Everything runs on the event-loop thread; the link keeps itself alive through its pending operations.

#include "server/transport/SendQueue.h"
#include "server/transport/SocketApplication.h"
#include "server/transport/TokenBucket.h"

#include "common/protocol/SocketIoPacket.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolo::server {

struct TransportContext;

class WebSocketLink : public std::enable_shared_from_this<WebSocketLink> {
 public:
  WebSocketLink(boost::beast::tcp_stream&& stream, TransportContext& context, LinkId id);

  // Completes the upgrade that `request` asked for, then sends the open packet.
  void Accept(boost::beast::http::request<boost::beast::http::string_body> request);

  // 42["name", ...args]; dropped unless the Socket.IO connection is up (or being accepted).
  void Emit(std::string_view name, const Json& args);
  // The Socket.IO DISCONNECT, then the WebSocket close.
  void Disconnect();
  // The server is stopping: a WebSocket close "going away", so clients may come back later.
  void Shutdown();

 private:
  enum class State { Accepting, Open, Connecting, Connected, Closing, Closed };

  void OnAccepted(boost::beast::error_code error);
  void ReadNext();
  void OnRead(boost::beast::error_code error);
  void HandleFrame(std::string_view frame);
  void HandleSocketPacket(std::string_view text);
  void HandleConnect(const SocketIoPacket& packet);
  void HandleEvent(SocketIoPacket packet);
  void RefuseOverLimit(const std::string& name, std::optional<std::uint64_t> ackId, TokenBucket::Clock::time_point now);
  AckReply MakeAckReply(std::uint64_t ackId);
  void SendAck(std::uint64_t ackId, const Json& args);

  void ArmHeartbeat(std::chrono::milliseconds delay);
  void OnHeartbeat();
  void ArmConnectDeadline();

  void Send(std::string frame);
  void WriteNext();
  void OnWritten(boost::beast::error_code error);
  void SetCork(bool on);

  void ProtocolViolation(std::string_view why);
  void CloseGracefully(boost::beast::websocket::close_code code);
  void StartClose();
  void Drop(std::string_view why);
  void Finish();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  TransportContext& context_;
  LinkId id_;
  State state_ = State::Accepting;

  SendQueue queue_;
  bool writing_ = false;
  bool corked_ = false;
  std::optional<boost::beast::websocket::close_code> pendingClose_;
  std::vector<std::string> heldWhileConnecting_;

  boost::asio::steady_timer heartbeat_;
  unsigned heartbeatGeneration_ = 0;
  bool awaitingPong_ = false;
  boost::asio::steady_timer connectDeadline_;

  TokenBucket eventLimit_;
  TokenBucket refusalLogLimit_;  // one log line per second at most
  std::uint64_t refusedSinceLog_ = 0;
  bool applicationKnows_ = false;  // CONNECT accepted: OnDisconnect is owed
};

}  // namespace tarvolo::server
