/*
 * Keeps one channel and one socket handler for each event name, both made by the first
 * subscription. A push runs from the handler through Dispatch(), which decrypts it, to the
 * channel, which decodes it for its subscribers.
 */
#include "client/core/session/SocketEvents.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/core/runtime/Diagnostics.h"

namespace tarvolo {

SocketEvents::~SocketEvents() {
  for (const auto& [event, handler] : handlers_) socket_.Off(event, handler);
}

SocketEvents::Channel* SocketEvents::ChannelFor(std::string_view event, const std::type_info& record,
                                                const std::function<std::unique_ptr<Channel>()>& make) {
  if (const auto found = channels_.find(event); found != channels_.end()) {
    // On() casts the channel to the subscriber's record type without a check, so a differing type
    // has to be refused here.
    if (found->second->record() == record) return found->second.get();
    runtime::ReportFailure(fmt::format("SocketEvents: {} carries {}, not {}; the subscription is refused", event,
                                       found->second->record().name(), record.name()));
    return nullptr;
  }
  const std::string name(event);
  Channel* channel = channels_.emplace(name, make()).first->second.get();
  // The handler captures its own copy of the name and is kept, because Attach() and the destructor
  // need the same handler to find it on the component.
  handlers_.emplace(name, MakeSocketHandler([this, name](const SocketEvent& pushed) { Dispatch(name, pushed); }));
  Attach(name);
  return channel;
}

void SocketEvents::AttachAll() {
  for (const auto& [event, handler] : handlers_) Attach(event);
}

void SocketEvents::Attach(const std::string& event) {
  const SocketHandler& handler = handlers_.at(event);
  const auto& registered = socket_.handlers();
  // Skips a handler that is still registered, so AttachAll() can run repeatedly without a push
  // being delivered twice.
  if (const auto list = registered.find(event); list != registered.end()) {
    if (std::find(list->second.begin(), list->second.end(), handler) != list->second.end()) return;
  }
  socket_.On(event, handler);
}

void SocketEvents::Dispatch(const std::string& event, const SocketEvent& pushed) {
  const auto channel = channels_.find(event);
  if (channel == channels_.end()) return;
  channel->second->Deliver(envelope_.DecryptEventResponceJson(pushed.data));
}

}  // namespace tarvolo
