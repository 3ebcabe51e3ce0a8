#pragma once
// The common services of a fresh client core over fakes: the shipped "CommonViews" layout, two small scenes, an
// HTTP client, a WebSocket and a URL opener the test drives, on the virtual clock. Widgets are found as a user
// finds them: by their names in the common views on the stage.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/Node.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "common/wire/Envelope.h"
#include "tests/client/core/net/ServerSide.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo::testing {

inline std::string SceneWithOnePanel(std::string_view scene) {
  return R"({"scene":")" + std::string(scene) + R"(","nodes":[{"name":"Panel","kind":"panel"}]})";
}

// One request as the client sent it: the event, its acknowledgement id and the decrypted request object.
struct SentRequest {
  std::string event;
  int ackId = -1;
  Json request;
};

class GeneralFunctionFixture : public SessionFixture {
 protected:
  // The scenes in `bareScenes` are single panels without their controllers.
  explicit GeneralFunctionFixture(std::initializer_list<std::string_view> bareScenes = {"LoginScene", "HomeScene"}) {
    for (std::string_view scene : bareScenes) layouts.Set(std::string(scene), SceneWithOnePanel(scene));
    LoadWithoutControllers(core->screens(), bareScenes);
    runtime.Advance(runtime::kFrameInterval);
  }

  void AdvanceSeconds(double seconds) { runtime.AdvanceSeconds(seconds); }

  // A node of the common views, by name.
  runtime::Node& View(std::string_view name) const {
    runtime::Node* views = runtime.stage().Find("CommonViews");
    runtime::Node* found = views ? views->FindDescendant(name) : nullptr;
    if (!found) {
      ADD_FAILURE() << "no view " << name;
      std::abort();
    }
    return *found;
  }
  // The widget of type T on a node of the common views.
  template <class T>
  T& Widget(std::string_view name) const {
    T* widget = View(name).GetComponent<T>();
    if (!widget) {
      ADD_FAILURE() << name << " has no such widget";
      std::abort();
    }
    return *widget;
  }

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
  // The socket requests the client sent since the last look, in order.
  std::vector<SentRequest> TakeRequests() {
    std::vector<SentRequest> requests;
    for (const std::string& frame : socket.TakeSent()) {
      if (!frame.starts_with("42")) continue;
      const std::size_t open = frame.find('[');
      SentRequest sent;
      if (open > 2) sent.ackId = std::stoi(frame.substr(2, open - 2));
      const Json arguments = Json::parse(frame.substr(open));
      sent.event = arguments.at(0).get<std::string>();
      sent.request = Json::parse(encryptor.Decrypt(arguments.at(1).at("Data").get<std::string>(), "{}"));
      requests.push_back(std::move(sent));
    }
    return requests;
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

  bool LoadingOn() const { return View("loadingView1").ActiveSelf(); }
  // The widget of type T on a node of the current scene.
  template <class T>
  T& SceneWidget(std::string_view name) const {
    runtime::Node* node = runtime.stage().SceneRoot().FindDescendant(name);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) {
      ADD_FAILURE() << "no " << name;
      std::abort();
    }
    return *widget;
  }

  runtime::SceneManager& scenes = core->scenes();
  GeneralFunction* general = &core->general();
  int& quits = platform.quits;
};

}  // namespace tarvolo::testing
