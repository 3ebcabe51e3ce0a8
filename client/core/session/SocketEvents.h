#pragma once
// The server's pushed events as typed records. Each push is unwrapped from its envelope and decoded once, then
// handed to every subscriber whose owner is still alive; a subscription ends with its owner (a screen's scene, a
// run-long object) and is never taken back by hand. One handler per event sits on the socket component; the
// socket session puts them back each time it starts, after its stop took every handler off.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "client/core/model/RecordDecoding.h"
#include "common/wire/WireJson.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/runtime/Lifetime.h"

namespace tarvolo {

// A pushed event with the record its payload decodes to.
template <class Record>
struct PushedEvent {
  std::string_view name;
  Record (*decode)(const Json& payload);
};

// A pushed event whose payload is the wire record itself, read by the record's field table.
template <class Record>
constexpr PushedEvent<Record> PushedRecord(std::string_view name) {
  return PushedEvent<Record>{name, &DecodeRecord<Record>};
}

class SocketEvents {
 public:
  // Both must outlive the events.
  SocketEvents(MSSocketIOComponent& socket, const EnvelopeOperations& envelope) : socket_(socket), envelope_(envelope) {}
  // Takes its handlers off the component.
  ~SocketEvents();
  SocketEvents(const SocketEvents&) = delete;
  SocketEvents& operator=(const SocketEvents&) = delete;

  // `handler` gets each push of the event, decoded, while `owner` lives. Every subscription of one event name
  // must name the same record; one that does not is refused (reported).
  template <class Record>
  void On(const PushedEvent<Record>& event, runtime::LifetimeToken owner,
          std::type_identity_t<std::function<void(const Record&)>> handler);

  // Puts the handler of every subscribed event back on the component where it is missing.
  void AttachAll();

 private:
  class Channel {
   public:
    explicit Channel(const std::type_info& record) : record_(record) {}
    virtual ~Channel() = default;
    const std::type_info& record() const { return record_; }
    // Decodes the payload once, when some subscriber is still alive, and hands it to each of them.
    virtual void Deliver(const Json& payload) = 0;

   private:
    const std::type_info& record_;
  };

  template <class Record>
  class TypedChannel final : public Channel {
   public:
    explicit TypedChannel(Record (*decode)(const Json&)) : Channel(typeid(Record)), decode_(decode) {}
    void Add(runtime::LifetimeToken owner, std::function<void(const Record&)> handler) {
      subscribers_.push_back({std::move(owner), std::move(handler)});
    }
    void Deliver(const Json& payload) override {
      std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner.Alive(); });
      if (subscribers_.empty()) return;
      const Record record = decode_(payload);
      // A handler may end owners or subscribe anew; this push goes to the subscribers it found.
      const std::vector<Subscriber> current = subscribers_;
      for (const Subscriber& subscriber : current) {
        if (subscriber.owner.Alive()) subscriber.handler(record);
      }
    }

   private:
    struct Subscriber {
      runtime::LifetimeToken owner;
      std::function<void(const Record&)> handler;
    };
    Record (*decode_)(const Json&);
    std::vector<Subscriber> subscribers_;
  };

  // The event's channel, made (and its handler attached) on first use; null when the event carries another
  // record.
  Channel* ChannelFor(std::string_view event, const std::type_info& record,
                      const std::function<std::unique_ptr<Channel>()>& make);
  void Attach(const std::string& event);
  void Dispatch(const std::string& event, const SocketEvent& pushed);

  MSSocketIOComponent& socket_;
  const EnvelopeOperations& envelope_;
  std::map<std::string, std::unique_ptr<Channel>, std::less<>> channels_;
  std::map<std::string, SocketHandler, std::less<>> handlers_;
};

template <class Record>
void SocketEvents::On(const PushedEvent<Record>& event, runtime::LifetimeToken owner,
                      std::type_identity_t<std::function<void(const Record&)>> handler) {
  if (!handler) return;
  Channel* channel = ChannelFor(event.name, typeid(Record), [&event] {
    return std::make_unique<TypedChannel<Record>>(event.decode);
  });
  if (channel) static_cast<TypedChannel<Record>*>(channel)->Add(std::move(owner), std::move(handler));
}

}  // namespace tarvolo
