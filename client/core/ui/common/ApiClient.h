#pragma once
// REST calls under the reply convention every caller shares: HTTP error → toast of the error text; network error →
// "Unknown Error" retried a bounded number of times after a growing pause, any other (or the last) → "Please
// Check Your Internet Connection"; 200 → the caller's success; 401 → the unauthenticated path; 422 → the message
// (the loading view stays unless asked); any other status → the message. Failures hide the loading view.

#include <functional>
#include <memory>
#include <string>

#include "client/core/model/GameManager.h"
#include "common/wire/WireJson.h"
#include "client/core/net/WebRequest.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/ui/common/ApiCallOptions.h"
#include "client/core/ui/common/CommonViews.h"

namespace tarvolo {

struct ApiClientPorts {
  runtime::Runtime& runtime;
  RestChannel channel;
  CommonViews& views;
  const GameManager& manager;
  // A 401 reply: the stored user goes and the login screen comes (the logout flow's part).
  std::function<void()> onUnauthenticated;
};

class ApiClient {
 public:
  // At most this many "Unknown Error" retries of one call.
  static constexpr int kMaxUnknownErrorRetries = 5;

  explicit ApiClient(ApiClientPorts ports) : ports_(std::move(ports)) {}
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  void CallApi(std::string apiName, Json request, ApiCallOptions options);

 private:
  void Send(std::string apiName, Json request, std::shared_ptr<ApiCallOptions> options, int retries);
  void HandleReply(const std::string& apiName, const Json& request, const std::shared_ptr<ApiCallOptions>& options,
                   int retries, WebRequest& reply);

  ApiClientPorts ports_;
  runtime::Lifetime lifetime_;
};

}  // namespace tarvolo
