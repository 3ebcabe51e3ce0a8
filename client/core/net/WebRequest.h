#pragma once
// One REST call: the request object wrapped in the "Data" envelope, posted as a URL-encoded form to the server
// entry's base address followed by the path, with the "APIKEY" header, logged under the configuration's log
// switches (secrets masked), and the reply unwrapped to the reply envelope. A call serves once; a retry builds a
// new one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/wire/WireJson.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/HttpPort.h"
#include "client/core/runtime/Clock.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// What a REST call uses of the run: the HTTP client, the clock that times it, the configuration (entry in use,
// API key, log switches) and the envelope. All of it outlives the calls.
struct RestChannel {
  HttpPort& http;
  const runtime::Clock& clock;
  const ServerManager& configuration;
  const EnvelopeOperations& envelope;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Done = std::function<void(WebRequest& request)>;

  // The GET flag is accepted and has no effect: every call is a POST.
  static std::shared_ptr<WebRequest> Create(const RestChannel& channel, std::string apiName, const Json& request,
                                            bool isLog = true, bool isGet = false);

  // Sends the request; `done` runs on the main thread once the response is in. The call keeps itself alive
  // until then.
  void Send(Done done);

  const std::string& apiName() const { return apiName_; }
  const Json& sendJson() const { return sendJson_; }
  bool isLog() const { return isLog_; }
  const std::string& Url() const { return url_; }

  // The unwrapped reply envelope: an object with no fields when the body is not JSON or does not decrypt.
  const Json& responseJson() const { return responseJson_; }
  const std::string& responseText() const { return completion_.body; }
  bool isHttpError() const { return completion_.isHttpError; }
  bool isNetworkError() const { return completion_.isNetworkError; }
  const std::string& error() const { return completion_.error; }
  long responseCode() const { return completion_.responseCode; }
  bool isDone() const { return done_; }
  float uploadProgress() const { return done_ ? 1.0F : 0.0F; }
  float downloadProgress() const { return done_ ? 1.0F : 0.0F; }

 private:
  WebRequest(const RestChannel& channel, std::string apiName, const Json& request, bool isLog);
  void Complete(const HttpCompletion& completion);
  void LogSend() const;
  void LogFailure(double seconds) const;
  void LogSuccess(double seconds) const;

  RestChannel channel_;
  std::string apiName_;
  Json request_;
  Json sendJson_;
  bool isLog_;
  bool encrypted_;
  bool hasServer_;
  std::string url_;
  HttpCompletion completion_;
  Json responseJson_ = Json::object();
  bool sent_ = false;
  bool done_ = false;
};

// "application/x-www-form-urlencoded" text of one field: every byte but letters, digits and "-._~" escaped.
std::string FormUrlEncode(std::string_view name, std::string_view value);

}  // namespace tarvolo
