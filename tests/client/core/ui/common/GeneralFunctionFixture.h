#pragma once
// The common services over fakes: the shipped "CommonViews" layout, two small scenes, an HTTP client, a
// WebSocket and a URL opener the test drives, on the virtual clock, with a fresh session for each test.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/platform/FakeHttp.h"
#include "client/core/platform/FakeUrlOpener.h"
#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "client/core/ui/common/PopupLayout.h"
#include "common/wire/Envelope.h"
#include "tests/client/core/net/ServerSide.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo::testing {

inline std::string ShippedCommonViews() {
  std::ifstream file(TARVOLO_ASSETS_DIR "/layouts/CommonViews.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string SceneWithOnePanel(std::string_view scene) {
  return R"({"scene":")" + std::string(scene) + R"(","nodes":[{"name":"Panel","kind":"panel"}]})";
}

class GeneralFunctionFixture : public SessionFixture {
 protected:
  explicit GeneralFunctionFixture(std::string commonViews = ShippedCommonViews()) {
    RegisterPopupComponents(registry, runtime);
    layouts.Set("CommonViews", std::move(commonViews));
    layouts.Set("LoginScene", SceneWithOnePanel("LoginScene"));
    layouts.Set("HomeScene", SceneWithOnePanel("HomeScene"));
    general = GeneralFunction::Start(GeneralFunctionPorts{
        .runtime = runtime,
        .scenes = scenes,
        .layouts = layouts,
        .components = &registry,
        .http = http,
        .socket = socket,
        .urls = urls,
        .device = device,
        .quit = [this] { ++quits; },
    });
    runtime.Advance(runtime::kFrameInterval);
  }
  ~GeneralFunctionFixture() override { GeneralFunction::Stop(); }

  void AdvanceSeconds(double seconds) { runtime.AdvanceSeconds(seconds); }

  // The toasts shown, without the space wrapping leaves after the last word.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> toasts = LinesAfter("Toast : ");
    for (std::string& toast : toasts) {
      if (toast.ends_with(' ')) toast.pop_back();
    }
    return toasts;
  }
  std::vector<std::string> LinesAfter(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
      if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
    }
    return found;
  }
  int CallsTo(std::string_view path) const {
    int count = 0;
    for (const auto& call : http.calls) count += call.request.url.ends_with("/" + std::string(path)) ? 1 : 0;
    return count;
  }
  // The request object of a REST call, decrypted from its form.
  Json RequestOf(const HttpPost& post) const {
    return Json::parse(encryptor.Decrypt(FormField(post.body, "Data"), "{}"));
  }

  // An encrypted reply body or acknowledgement argument.
  std::string ReplyBody(int status, std::string_view message = "", const Json& content = nullptr) const {
    return ReplyObject(status, message, content).dump();
  }
  Json ReplyObject(int status, std::string_view message = "", const Json& content = nullptr) const {
    Json reply = {{"StatusCode", status}, {"Message", std::string(message)}};
    if (!content.is_null()) reply["Content"] = content;
    return WrapRestPayload(reply, &encryptor.Cipher());
  }

  bool LoadingOn() const { return general->loadingView1->ActiveSelf(); }

  runtime::Runtime runtime;
  runtime::MemoryLayoutSource layouts;
  runtime::ComponentRegistry registry;
  runtime::SceneManager scenes{runtime, layouts, &registry};
  FakeHttp http;
  FakeWebSocket socket;
  FakeUrlOpener urls;
  int quits = 0;
  GeneralFunction* general = nullptr;
};

}  // namespace tarvolo::testing
