#pragma once
// Starts a TransportServer on a free loopback port with a RecordingApplication and a captured log.

#include "server/transport/TransportServer.h"
#include "tests/server/transport/LoopbackClient.h"
#include "tests/server/transport/RecordingApplication.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvolo::server::testing {

class TransportFixture : public ::testing::Test {
 protected:
  void StartServer(TransportConfig config = {}, HttpHandler http = {}) {
    config.address = "127.0.0.1";
    config.port = 0;
    config.log = [this](std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.emplace_back(line);
    };
    server_ = std::make_unique<TransportServer>(std::move(config), std::move(http), app_);
    ASSERT_EQ(server_->Start(), std::nullopt);
  }

  void TearDown() override {
    if (server_) server_->Stop();
  }

  std::uint16_t Port() const { return server_->Port(); }

  // How many log lines so far contain `text`.
  std::size_t Logged(const std::string& text) {
    std::lock_guard lock(logMutex_);
    std::size_t count = 0;
    for (const auto& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  // Waits (bounded) until `count` log lines contain `text`.
  bool WaitForLogged(const std::string& text, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (Logged(text) < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Runs `task` on the server's loop and waits for it to finish.
  void OnLoop(std::function<void()> task) {
    std::promise<void> done;
    server_->Post([&] {
      task();
      done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(kWait), std::future_status::ready);
  }

  RecordingApplication app_;
  std::unique_ptr<TransportServer> server_;

 private:
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace tarvolo::server::testing
