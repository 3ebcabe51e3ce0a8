/*
 * Accepts TCP connections on one port and runs an event loop on a single thread that serves them.
 * Start creates the poller, listens, queues the first accept and only then launches the thread;
 * from there each accepted socket becomes an HttpSession registered in the shared context. Calls
 * from other threads are posted to the loop, so the connection table is touched on that thread
 * alone and needs no lock. Stopping is a sequence on the loop as well: close the acceptor, shut
 * the connections down, wait for them within a deadline, stop the loop, after which Stop joins the
 * thread.
 */
#include "server/transport/TransportServer.h"

#include "server/transport/HttpSession.h"
#include "server/transport/TransportContext.h"
#include "server/transport/WebSocketLink.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <iostream>
#include <thread>

namespace tarvolo::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

void TransportContext::Log(std::string_view line) const {
  if (config.log) {
    config.log(line);
  } else {
    std::clog << "transport: " << line << '\n';
  }
}

struct TransportServer::Impl {
  // Declared first so that it is destroyed last: connections still held by its handlers go with it.
  asio::io_context loop{1};
  TransportContext context;
  std::unique_ptr<LinkPoller> poller;
  tcp::acceptor acceptor{loop};
  asio::steady_timer retryTimer{loop};
  asio::steady_timer stopTimer{loop};
  // Without this guard run() would return as soon as no handler was pending; with it the loop ends
  // through loop.stop().
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(loop);
  std::thread thread;
  std::uint16_t port = 0;
  bool started = false;

  bool OnLoopThread() { return loop.get_executor().running_in_this_thread(); }

  // Each step runs only if the ones before it succeeded, so the message carries the first error.
  // On failure the acceptor is closed again.
  std::optional<std::string> Listen() {
    boost::system::error_code error;
    const auto address = asio::ip::make_address(context.config.address, error);
    if (error) return "bad listen address " + context.config.address + ": " + error.message();
    const tcp::endpoint endpoint(address, context.config.port);
    acceptor.open(endpoint.protocol(), error);
    // Has to precede bind to have an effect: it lets a restarted server take the port while old
    // connections linger in TIME_WAIT.
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
      boost::system::error_code ignored;
      acceptor.close(ignored);
      return "cannot listen on " + context.config.address + ":" + std::to_string(context.config.port) + ": " +
             error.message();
    }
    port = acceptor.local_endpoint().port();
    return std::nullopt;
  }

  // One accept is pending at a time; the handler queues the next, directly or through retryTimer
  // after an error.
  void AcceptNext() {
    acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
      // Closing the acceptor in BeginStop completes the pending accept too; returning here ends
      // the chain instead of retrying.
      if (!acceptor.is_open()) return;
      if (error) {
        // Out of descriptors, say: try again shortly rather than spinning.
        context.Logf("accept failed: {}", error.message());
        retryTimer.expires_after(std::chrono::milliseconds(100));
        retryTimer.async_wait([this](boost::system::error_code waitError) {
          if (!waitError) AcceptNext();
        });
        return;
      }
      boost::system::error_code ignored;
      // Turns Nagle's algorithm off, so small frames are not held back waiting for more data.
      socket.set_option(tcp::no_delay(true), ignored);
      const auto id = context.connections.NextId();
      auto session = std::make_shared<HttpSession>(std::move(socket), context, id);
      // Registered before Start, so that a stop can already find the session when its first
      // handler runs.
      context.connections.AddHttp(id, session);
      session->Start();
      AcceptNext();
    });
  }

  // An exception from a handler leaves run() without stopping the loop, so run() can be called
  // again and the remaining handlers carry on.
  void RunLoop() {
    for (;;) {
      try {
        loop.run();
        return;
      } catch (const std::exception& error) {
        context.Logf("event loop task threw: {}", error.what());
      }
    }
  }

  void BeginStop() {
    boost::system::error_code ignored;
    // Closed before ShutdownAll, so that no new connection joins the table behind it.
    acceptor.close(ignored);
    retryTimer.cancel();
    context.connections.ShutdownAll();
    WaitForConnections(std::chrono::steady_clock::now() + context.config.stopGrace);
  }

  // Looks again every 10 ms. With a stopGrace of 25 ms and a client that does not answer, it
  // checks at about 0, 10, 20 and 30 ms and stops the loop at the last.
  void WaitForConnections(std::chrono::steady_clock::time_point deadline) {
    // Outstanding ring operations count as well, because the kernel may still be using the links'
    // buffers.
    const bool settled = context.connections.Empty() && !poller->RingOperationsOutstanding();
    if (settled || std::chrono::steady_clock::now() >= deadline) {
      // Posted behind whatever the closing connections posted (their OnDisconnect calls).
      asio::post(loop, [this] { loop.stop(); });
      return;
    }
    stopTimer.expires_after(std::chrono::milliseconds(10));
    stopTimer.async_wait([this, deadline](boost::system::error_code) { WaitForConnections(deadline); });
  }
};

TransportServer::TransportServer(TransportConfig config, HttpHandler http, SocketApplication& application)
    : impl_(std::make_unique<Impl>()) {
  impl_->context.config = std::move(config);
  impl_->context.http = std::move(http);
  impl_->context.application = &application;
  impl_->context.loop = &impl_->loop;
}

TransportServer::~TransportServer() { Stop(); }

std::optional<std::string> TransportServer::Start() {
  if (impl_->started) return "a transport starts only once";
  // Set before anything can fail, so a failed Start cannot be repeated either.
  impl_->started = true;
  auto poller = LinkPoller::Create(impl_->loop, impl_->context.config.useIoRing);
  if (auto* error = std::get_if<std::string>(&poller)) return *error;
  impl_->poller = std::move(std::get<std::unique_ptr<LinkPoller>>(poller));
  if (impl_->context.config.useIoRing && !impl_->poller->UsesRing()) {
    impl_->context.Log("the kernel gives no io_uring: each link reads and writes its socket itself");
  }
  // Links reach the poller through the context, so it is set before the first accept.
  impl_->context.poller = impl_->poller.get();
  if (auto error = impl_->Listen()) return error;
  impl_->AcceptNext();
  impl_->thread = std::thread([impl = impl_.get()] { impl->RunLoop(); });
  return std::nullopt;
}

std::uint16_t TransportServer::Port() const { return impl_->port; }

void TransportServer::Stop() {
  // Nothing to do when Start did not get as far as the thread, or when it was joined already.
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->loop, [impl = impl_.get()] { impl->BeginStop(); });
  // A thread cannot join itself; a later Stop from another thread, such as the destructor's, does
  // the join.
  if (impl_->OnLoopThread()) return;
  impl_->thread.join();
}

void TransportServer::Post(std::function<void()> task) { asio::post(impl_->loop, std::move(task)); }

asio::io_context& TransportServer::Context() { return impl_->loop; }

void TransportServer::Emit(LinkId link, const std::string& name, const Json& args) {
  if (!impl_->OnLoopThread()) {
    // Captures copies, since the caller's name and args may be gone when the task runs.
    Post([this, link, name, args] { Emit(link, name, args); });
    return;
  }
  // A link that has ended in the meantime is no longer found, and the event is dropped.
  if (auto target = impl_->context.connections.FindLink(link)) target->Emit(name, args);
}

void TransportServer::Disconnect(LinkId link) {
  if (!impl_->OnLoopThread()) {
    Post([this, link] { Disconnect(link); });
    return;
  }
  if (auto target = impl_->context.connections.FindLink(link)) target->Disconnect();
}

}  // namespace tarvolo::server
