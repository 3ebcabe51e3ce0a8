#pragma once
// What every connection of one transport shares: the configuration, the handlers it serves and the
// registry of open connections. Lives as long as the transport; used on the event-loop thread only.

#include "server/transport/BufferPool.h"
#include "server/transport/ConnectionRegistry.h"
#include "server/transport/HttpExchange.h"
#include "server/transport/LinkPoller.h"
#include "server/transport/ReadBlockPool.h"
#include "server/transport/SocketApplication.h"
#include "server/transport/TransportConfig.h"

#include <boost/asio/io_context.hpp>
#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace tarvolo::server {

struct TransportContext {
  TransportConfig config;
  HttpHandler http;
  SocketApplication* application = nullptr;
  ConnectionRegistry connections;
  boost::asio::io_context* loop = nullptr;
  LinkPoller* poller = nullptr;  // tells the WebSocket links when their sockets are ready
  // Where links write the text of an answer or a push before it is framed into their send queue: one
  // buffer kept for the loop's one thread, instead of a new string per frame.
  std::string frameText;
  // The links' send buffers while their queues are empty, and the blocks their reads fill.
  BufferPool sendBuffers;
  ReadBlockPool readBlocks;

  void Log(std::string_view line) const;

  template <typename... Args>
  void Logf(fmt::format_string<Args...> format, Args&&... args) const {
    Log(fmt::format(format, std::forward<Args>(args)...));
  }

  // Runs one call into handler code; an exception it lets out is logged instead of ending the event loop.
  // `what` and `subject` (an event name, say) only go into that log line.
  template <typename Call>
  bool Guarded(std::string_view what, std::string_view subject, Call&& call) const {
    try {
      std::forward<Call>(call)();
      return true;
    } catch (const std::exception& error) {
      Logf("{}{}{} threw: {}", what, subject.empty() ? "" : " ", subject, error.what());
    } catch (...) {
      Logf("{}{}{} threw a non-standard exception", what, subject.empty() ? "" : " ", subject);
    }
    return false;
  }

  template <typename Call>
  bool Guarded(std::string_view what, Call&& call) const {
    return Guarded(what, {}, std::forward<Call>(call));
  }
};

}  // namespace tarvolo::server
