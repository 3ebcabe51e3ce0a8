#pragma once
// One client over WebSocket: an Engine.IO v4 session (open packet, server pings, pong deadline, frame
// limit) carrying one Socket.IO v5 connection on the namespace "/" (CONNECT, EVENT with acks, DISCONNECT).
// The link speaks the WebSocket framing itself on the TCP socket: every frame that one read brings is
// handled before the answers leave, and all answers waiting for a link leave in one write.
// Everything runs on the event-loop thread; the link keeps itself alive while its socket is open and
// through its pending operations.

#include "server/transport/LinkPoller.h"
#include "server/transport/ReadBlockPool.h"
#include "server/transport/SendQueue.h"
#include "server/transport/SocketApplication.h"
#include "server/transport/TokenBucket.h"
#include "server/transport/WebSocketFrame.h"

#include "common/protocol/SocketIoPacket.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolo::server {

struct TransportContext;

class WebSocketLink final : public std::enable_shared_from_this<WebSocketLink>, public PollWatcher, public RingClient {
 public:
  WebSocketLink(boost::beast::tcp_stream&& stream, TransportContext& context, LinkId id);
  ~WebSocketLink();
  WebSocketLink(const WebSocketLink&) = delete;
  WebSocketLink& operator=(const WebSocketLink&) = delete;

  // Answers the upgrade that `request` asked for, then sends the open packet.
  void Accept(boost::beast::http::request<boost::beast::http::string_body> request);

  // 42["name", ...args]; dropped unless the Socket.IO connection is up (or being accepted).
  void Emit(std::string_view name, const Json& args);
  // The Socket.IO DISCONNECT, then the WebSocket close.
  void Disconnect();
  // The server is stopping: a WebSocket close "going away", so clients may come back later.
  void Shutdown();
  void OnReady(std::uint32_t events) override;
  void OnSent(int result) override;
  void OnReceived(int result) override;

 private:
  enum class State { Accepting, Open, Connecting, Connected, Closing, Closed };
  using CloseCode = boost::beast::websocket::close_code;

  void OnAccepted(boost::beast::error_code error, bool upgraded);
  std::optional<std::string> TakeSocket();
  // Reads what input the socket has: through the io_uring where the poller has one, else directly.
  void ReadInput();
  void ReadAvailable();
  // Reads through the poller's io_uring; its completion goes on as a read of the socket's own does.
  void QueueRead();
  void ReadOnLater();
  // What one read gave: `received` bytes in `data` (of `capacity`), 0 at the peer's end, or below 0 with
  // `error` saying why.
  void Received(ssize_t received, int error, char* data, std::size_t capacity);
  // Handles the whole frames at the front of `bytes` (unmasking them in place); how many bytes they took.
  std::size_t ConsumeFrames(char* bytes, std::size_t size);
  bool CheckFrame(const WebSocketFrameHeader& header);
  void OnWebSocketFrame(const WebSocketFrameHeader& header, std::string_view payload);
  void OnMessage(std::string_view text);
  void HandleFrame(std::string_view frame);
  void HandleSocketPacket(std::string_view text);
  void HandleConnect(const SocketIoPacket& packet);
  void HandleEvent(SocketIoPacket packet);
  void RefuseOverLimit(const std::string& name, std::optional<std::uint64_t> ackId, TokenBucket::Clock::time_point now);
  AckReply MakeAckReply(std::uint64_t ackId);
  void SendAck(std::uint64_t ackId, const Json& args);
  void SendWrittenAck(std::uint64_t ackId, std::string_view argsText);

  void ArmHeartbeat(std::chrono::milliseconds delay);
  void OnHeartbeat();
  void ArmConnectDeadline();

  void Send(std::string_view text);
  void QueueFrame(WebSocketOpcode opcode, std::string_view payload);
  void Flush();
  void WriteUnsent();
  void WriteFailed(boost::beast::error_code error);
  void AfterWrite();

  void ProtocolViolation(std::string_view why);
  void CloseGracefully(CloseCode code);
  void AwaitPeerClose();
  void Drop(std::string_view why);
  void Finish();
  void LetGoOfSelfOnceTheRingIsDone();

  boost::beast::tcp_stream stream_;  // until the upgrade is answered
  int socket_ = -1;                   // from then on: the socket, read and written by the link itself
  // Held while socket_ is open or the io_uring still has a read or write of it, and let go after the handler
  // that closed it: the poller and the ring hold plain pointers.
  std::shared_ptr<WebSocketLink> self_;
  std::string partial_;  // the start of a frame whose rest has not come yet
  std::string message_;          // a fragmented text message being put together
  bool inMessage_ = false;
  bool inBurst_ = false;  // handling what one read brought: answers wait for its end
  TransportContext& context_;
  LinkId id_;
  State state_ = State::Accepting;

  SendQueue queue_;
  bool writing_ = false;     // a write is under way: waiting for room in the socket, or with the poller
  bool writeQueued_ = false; // a write is with the poller's io_uring: its bytes and this link stay put
  bool readQueued_ = false;  // so is a read, into readBlock_
  ReadBlockPool::Block readBlock_;
  bool closeQueued_ = false;    // our close frame is on its way
  bool closeReceived_ = false;  // the peer's close frame came
  std::vector<std::string> heldWhileConnecting_;

  boost::asio::steady_timer heartbeat_;  // also the wait for the peer's close
  unsigned heartbeatGeneration_ = 0;
  bool awaitingPong_ = false;
  boost::asio::steady_timer connectDeadline_;

  TokenBucket eventLimit_;
  TokenBucket refusalLogLimit_;  // one log line per second at most
  std::uint64_t refusedSinceLog_ = 0;
  bool applicationKnows_ = false;  // CONNECT accepted: OnDisconnect is owed
};

}  // namespace tarvolo::server
