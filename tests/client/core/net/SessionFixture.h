#pragma once
// A fresh run for each test: the client core built from in-memory ports (settings, device facts, audio that
// knows the click clip, HTTP, WebSocket, URL opener, a granted location with a fix, push messaging, the two
// analytics sinks and a wall clock, the SMS bridges, the shipped "CommonViews" layout) and a configuration with one encrypted loopback server, on the virtual clock, its log lines captured.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/net/SecureEncryptor.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/FakeAnalyticsSinks.h"
#include "client/core/platform/FakeAudio.h"
#include "client/core/platform/FakeDeviceFacts.h"
#include "client/core/platform/FakeHttp.h"
#include "client/core/platform/FakeLocation.h"
#include "client/core/platform/FakePermissions.h"
#include "client/core/platform/FakePushMessaging.h"
#include "client/core/platform/FakeSettingsStore.h"
#include "client/core/platform/FakeSmsRetriever.h"
#include "client/core/platform/FakeUrlOpener.h"
#include "client/core/platform/FakeWallClock.h"
#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/session/ClientCore.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::testing {

inline constexpr std::string_view kTestPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

inline ServerManager OneServerConfiguration(bool encrypted) {
  ServerManager configuration;
  configuration.serverList.push_back(
      ServerDetail{"local", "http://127.0.0.1:7450/", "ws://127.0.0.1:7450", encrypted});
  configuration.cipherPassphrase = std::string(kTestPassphrase);
  configuration.apiKey = "0000000000";
  configuration.operatorSiteUrl = "https://operator.example/";
  return configuration;
}

inline std::string ShippedCommonViews() {
  std::ifstream file(TARVOLO_ASSETS_DIR "/layouts/CommonViews.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The ports of a run, all in memory; the layouts hold the shipped common views.
struct FakePlatform {
  FakePlatform() {
    audio.clips = {"btnClickClip"};
    permissions.granted.insert(Permission::FineLocation);
    layouts.Set("CommonViews", ShippedCommonViews());
  }

  ClientPorts Ports(LogCapture& log) {
    return ClientPorts{
        .settings = settings,
        .device = device,
        .http = http,
        .socket = socket,
        .urls = urls,
        .layouts = layouts,
        .audio = &audio,
        .quit = [this] { ++quits; },
        .console = log.Sink(),
        .location = &location,
        .permissions = &permissions,
        .push = &push,
        .firebaseAnalytics = &firebase,
        .mixpanel = &mixpanel,
        .wallClock = &wallClock,
        .smsRetriever = &smsRetriever,
    };
  }

  FakeSettingsStore settings;
  FakeDeviceFacts device;
  FakeAudio audio;
  FakeHttp http;
  FakeWebSocket socket;
  FakeUrlOpener urls;
  FakeLocation location;
  FakePermissions permissions;
  FakePushMessaging push;
  FakeFirebaseAnalytics firebase;
  FakeMixpanel mixpanel;
  FakeWallClock wallClock;
  FakeSmsRetriever smsRetriever;
  runtime::MemoryLayoutSource layouts;
  int quits = 0;
};

// The scenes load as their layouts are, without their controllers: for tests of the common services, which only
// need a scene to be there.
inline void LoadWithoutControllers(ScreenRegistry& screens, std::initializer_list<std::string_view> scenes) {
  for (std::string_view scene : scenes) {
    screens.Register(scene, [](const ScreenContext&, runtime::WidgetBinder&) { return std::unique_ptr<Screen>(); });
  }
}

// The core over the platform, started as every fixture starts it; no log file.
inline ClientStart StartTestCore(FakePlatform& platform, LogCapture& log,
                                 ServerManager configuration = OneServerConfiguration(true)) {
  return ClientCore::Start(platform.Ports(log), std::move(configuration), ClientOptions{.writeLogFile = false});
}

class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() = default;

  GameManager& manager() { return core->manager(); }
  GameData& data() { return core->data(); }

  LogCapture log;
  FakePlatform platform;
  FakeSettingsStore& settings = platform.settings;
  FakeDeviceFacts& device = platform.device;
  FakeAudio& audio = platform.audio;
  FakeHttp& http = platform.http;
  FakeWebSocket& socket = platform.socket;
  FakeUrlOpener& urls = platform.urls;
  runtime::MemoryLayoutSource& layouts = platform.layouts;
  std::unique_ptr<ClientCore> core = StartedCore();
  runtime::Runtime& runtime = core->runtime();
  SecureEncryptor& encryptor = core->encryptor();

 private:
  std::unique_ptr<ClientCore> StartedCore() {
    ClientStart started = StartTestCore(platform, log);
    if (!started.core) {
      ADD_FAILURE() << "the client core did not start";
      std::abort();
    }
    return std::move(started.core);
  }
};

}  // namespace tarvolo::testing
