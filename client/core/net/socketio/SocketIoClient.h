#pragma once
// The client's Socket.IO v5 connection over Engine.IO v4 on a WebSocket port. It opens the link, sends CONNECT
// with the auth object, answers the server's pings, declares the link dead when no ping comes within
// pingInterval + pingTimeout, reconnects after a fixed delay, matches acknowledgements to their requests and
// dispatches pushed events by name. Single-threaded: the port and the runtime call it on the main thread, and
// every handler runs there. A handler may emit, close or register handlers; it must not destroy the client.

#include "client/core/platform/WebSocketPort.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/Time.h"
#include "common/protocol/EngineIoPacket.h"
#include "common/protocol/SocketIoPacket.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolo {

struct SocketIoClientOptions {
  std::string serverUrl;
  // Pause between the end of a link (or of a failed attempt) and the next attempt; at least one second.
  runtime::Duration reconnectDelay = std::chrono::seconds(5);
  // How long an attempt may take from opening the link to the server's CONNECT answer; at least one second.
  runtime::Duration connectTimeout = std::chrono::seconds(10);
  // The CONNECT's auth object, asked for at every attempt so that it carries the current token.
  std::function<nlohmann::ordered_json()> auth;
};

// What became of an emit.
enum class EmitResult {
  Sent,
  Queued,        // not connected yet: sent once the next connection is up
  Closed,        // the client is not started, or was closed
  ReservedName,  // the protocol keeps the name for itself
  TooLarge,      // the frame exceeds the server's maxPayload
};

class SocketIoClient {
 public:
  using LogSink = std::function<void(std::string_view line)>;
  // The event's or acknowledgement's arguments, a JSON list.
  using EventHandler = std::function<void(const nlohmann::ordered_json& arguments)>;
  using AckHandler = std::function<void(const nlohmann::ordered_json& arguments)>;
  using HandlerId = std::uint64_t;

  SocketIoClient(runtime::Runtime& runtime, WebSocketPort& socket, SocketIoClientOptions options, LogSink log);
  ~SocketIoClient();
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  // Starts connecting; does nothing while already started.
  void Connect();
  // Ends the link and stops reconnecting. Pending acknowledgements and queued emits are dropped.
  void Close();

  bool IsStarted() const { return state_ != State::Idle; }
  bool IsConnected() const { return state_ == State::Connected; }
  // The socket's session id while connected, else empty.
  const std::string& Sid() const { return sid_; }
  // The last measured round trip on the current link (CONNECT to its answer, then emit to acknowledgement).
  std::optional<runtime::Duration> LastPingRoundTrip() const { return roundTrip_; }

  EmitResult Emit(std::string_view event, const nlohmann::ordered_json& arguments, AckHandler ack = {});

  HandlerId On(std::string_view event, EventHandler handler);
  void Off(HandlerId id);
  void OffEvent(std::string_view event);
  void AllOff();

  // Session events. Connect carries the CONNECT answer's data; disconnect a reason such as "ping timeout",
  // "transport close", "io server disconnect" or "io client disconnect"; error a failed attempt's reason.
  void OnConnect(std::function<void(const nlohmann::ordered_json& data)> handler);
  void OnDisconnect(std::function<void(std::string_view reason)> handler);
  void OnError(std::function<void(std::string_view message)> handler);

 private:
  enum class State { Idle, Opening, Handshaking, Connecting, Connected, WaitingToReconnect };

  struct PendingAck {
    std::string event;
    runtime::Duration sentAt;
    AckHandler handler;
  };
  struct QueuedEmit {
    std::string event;
    nlohmann::ordered_json arguments;
    AckHandler ack;
  };

  void StartAttempt();
  void OnSocketOpen();
  void OnSocketText(std::string_view frame);
  void OnSocketBinary();
  void OnSocketClosed(std::string_view reason);

  void OnEngineOpen(const EngineIoHandshake& handshake);
  void OnPing();
  void OnSocketIoPacket(SocketIoPacket packet);
  void OnConnected(const nlohmann::ordered_json& data);
  void OnAck(const SocketIoPacket& packet);
  void OnEvent(const SocketIoPacket& packet);

  EmitResult SendEmit(std::string_view event, const nlohmann::ordered_json& arguments, AckHandler ack);
  void FlushQueue(std::uint64_t link);
  void WatchForPing();
  // Ends the current link and plans the next attempt; raises disconnect or error as the state calls for.
  void DropLink(std::string_view reason);
  void EndLink();
  void DropPendingAcks(std::string_view reason);
  void Log(std::string_view line) const;
  runtime::Duration Now() const;

  runtime::Runtime& runtime_;
  WebSocketPort& socket_;
  SocketIoClientOptions options_;
  LogSink log_;
  runtime::Lifetime lifetime_;

  State state_ = State::Idle;
  std::uint64_t link_ = 0;  // counts links, so that work for an ended one is recognised
  std::string url_;
  std::string nsp_ = "/";
  std::string sid_;
  std::optional<EngineIoHandshake> handshake_;
  std::optional<runtime::Duration> roundTrip_;
  runtime::Duration connectSentAt_{0};
  runtime::TaskHandle connectTimer_;
  runtime::TaskHandle pingWatchdog_;
  runtime::TaskHandle reconnectTimer_;

  std::uint64_t nextAckId_ = 0;
  std::map<std::uint64_t, PendingAck> pendingAcks_;
  std::vector<QueuedEmit> queue_;

  HandlerId nextHandlerId_ = 1;
  std::map<std::string, std::vector<std::pair<HandlerId, EventHandler>>, std::less<>> handlers_;
  std::function<void(const nlohmann::ordered_json&)> onConnect_;
  std::function<void(std::string_view)> onDisconnect_;
  std::function<void(std::string_view)> onError_;
};

}  // namespace tarvolo
