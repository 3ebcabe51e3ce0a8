#include "server/transport/LinkPoller.h"

#include <boost/asio/post.hpp>

#include <cerrno>
#include <cstring>

namespace tarvolo::server {

namespace asio = boost::asio;

std::variant<std::unique_ptr<LinkPoller>, std::string> LinkPoller::Create(asio::io_context& loop) {
  const int epollSet = ::epoll_create1(EPOLL_CLOEXEC);
  if (epollSet < 0) return std::string("cannot create an epoll set: ") + std::strerror(errno);
  std::unique_ptr<LinkPoller> poller(new LinkPoller(loop, epollSet));
  poller->WaitForEvents();
  return poller;
}

LinkPoller::LinkPoller(asio::io_context& loop, int epollSet) : epollSet_(loop, epollSet) {}

LinkPoller::~LinkPoller() = default;

std::optional<std::string> LinkPoller::Watch(int socket, PollWatcher& watcher) {
  epoll_event event{};
  event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
  event.data.ptr = &watcher;
  if (::epoll_ctl(epollSet_.native_handle(), EPOLL_CTL_ADD, socket, &event) != 0) {
    return std::string("cannot watch the socket: ") + std::strerror(errno);
  }
  return std::nullopt;
}

void LinkPoller::WaitForEvents() {
  epollSet_.async_wait(asio::posix::stream_descriptor::wait_read, [this](boost::system::error_code error) {
    if (!error) TakeEvents();
  });
}

void LinkPoller::TakeEvents() {
  const int count = ::epoll_wait(epollSet_.native_handle(), events_.data(), static_cast<int>(events_.size()), 0);
  for (int i = 0; i < count; ++i) static_cast<PollWatcher*>(events_[i].data.ptr)->OnReady(events_[i].events);
  if (count == static_cast<int>(events_.size())) {
    // More may be ready: take them after the handlers queued meanwhile have had their turn.
    asio::post(epollSet_.get_executor(), [this] { TakeEvents(); });
  } else {
    WaitForEvents();
  }
}

}  // namespace tarvolo::server
