#pragma once
// A SocketApplication for transport tests: records every call (made on the server's loop thread) and lets
// the test thread wait for them within a bound. Its answers can be replaced per test.

#include "server/transport/SocketApplication.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace tarvolo::server::testing {

struct AppCall {
  enum class Kind { Connect, Event, Disconnect };
  Kind kind;
  LinkId link;
  std::string name;
  Json payload;  // the auth object of a CONNECT, the arguments of an EVENT
};

class RecordingApplication final : public SocketApplication {
 public:
  // Accepts every CONNECT unless told otherwise.
  std::function<std::optional<std::string>(LinkId, const Json&)> connect = [](LinkId, const Json&) {
    return std::optional<std::string>{};
  };
  // Answers every acknowledged event with its own arguments unless told otherwise.
  std::function<void(LinkId, const std::string&, const Json&, AckReply)> event =
      [](LinkId, const std::string&, const Json& args, AckReply ack) {
        if (ack) ack(args);
      };

  std::optional<std::string> OnConnect(LinkId link, const Json& auth) override {
    Record({AppCall::Kind::Connect, link, {}, auth});
    return connect(link, auth);
  }
  void OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) override {
    Record({AppCall::Kind::Event, link, name, args});
    event(link, name, args, std::move(ack));
  }
  void OnDisconnect(LinkId link) override { Record({AppCall::Kind::Disconnect, link, {}, nullptr}); }

  bool WaitFor(AppCall::Kind kind, std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return CountLocked(kind) >= count; });
  }
  std::vector<AppCall> Calls(AppCall::Kind kind) {
    std::lock_guard lock(mutex_);
    std::vector<AppCall> found;
    for (const auto& call : calls_) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }

 private:
  void Record(AppCall call) {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
    }
    changed_.notify_all();
  }
  std::size_t CountLocked(AppCall::Kind kind) const {
    std::size_t count = 0;
    for (const auto& call : calls_) count += call.kind == kind ? 1 : 0;
    return count;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<AppCall> calls_;
};

}  // namespace tarvolo::server::testing
