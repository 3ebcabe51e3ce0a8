/*
 * Carries one REST call from request object to reply envelope. The constructor fixes the address
 * and builds the envelope, Send posts it as a form, and the HTTP callback hands the result to
 * Complete, which stores it and unwraps the body. Logging and the caller's handler come after
 * Complete because they read what it stored. Text that goes to the log from requests and replies
 * is masked first.
 */
#include "client/core/net/WebRequest.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/Log.h"
#include "client/core/model/SecretMasking.h"
#include "client/core/net/MigretionMethodClass.h"

namespace tarvolo {
namespace {

// The replace handler swaps bytes that are not valid UTF-8 for a substitute character; the default
// handler would throw, and a log line must not end a call.
std::string Text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string MaskedText(const Json& value) { return Text(MaskSecrets(value)); }

// A plain server's body may carry the reply as JSON text inside "Data": secrets are masked there too.
std::string MaskedBodyText(std::string_view body) {
  Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return MaskSecretsInText(body);
  parsed = MaskSecrets(std::move(parsed));
  if (parsed.is_object()) {
    if (const auto data = parsed.find("Data"); data != parsed.end() && data->is_string()) {
      // The first masking pass sees "Data" as one string and not the fields written inside it, so
      // the string is parsed and masked on its own. A string that is not JSON stays as that pass
      // left it.
      const Json inner = Json::parse(data->get_ref<const std::string&>(), nullptr, false);
      if (!inner.is_discarded()) *data = MaskedText(inner);
    }
  }
  return Text(parsed);
}

// An envelope without "Data" gives empty text, which makes the posted body "Data=".
std::string DataText(const Json& envelope) {
  const auto data = envelope.find("Data");
  return data == envelope.end() ? std::string() : MemberText(*data);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    // As a signed char a byte from 0x80 up would be negative and index before the start of kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High half first: '+' is 0x2B, giving '2' and 'B', so "%2B". Left bare, a form decoder
      // would read the plus signs of Base64 text as spaces.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
}

}  // namespace

std::string FormUrlEncode(std::string_view name, std::string_view value) {
  std::string out;
  // Room for a value in which every byte is escaped to three, the name unescaped, and the "=".
  out.reserve(name.size() + value.size() * 3 + 1);
  AppendEncoded(out, name);
  out.push_back('=');
  AppendEncoded(out, value);
  return out;
}

std::shared_ptr<WebRequest> WebRequest::Create(const RestChannel& channel, std::string apiName, const Json& request,
                                               bool isLog, bool /*isGet*/) {
  // The constructor is private, so make_shared cannot reach it. The object must be owned by a
  // shared_ptr because Send calls shared_from_this.
  return std::shared_ptr<WebRequest>(new WebRequest(channel, std::move(apiName), request, isLog));
}

// Prepares the call without sending it. The request is copied, so later changes to the caller's
// object do not reach the call; an entry switched after this point does not change the address
// either.
WebRequest::WebRequest(const RestChannel& channel, std::string apiName, const Json& request, bool isLog)
    : channel_(channel), apiName_(std::move(apiName)), request_(request), isLog_(isLog) {
  LogDetail("API Send Data : " + MaskedText(request_));
  const ServerDetail* server = channel_.configuration.currentServer();
  hasServer_ = server != nullptr;
  // With no usable entry the envelope stays encrypted, as the envelope operations do.
  encrypted_ = server == nullptr || server->isEncrepted;
  if (server != nullptr) url_ = server->serverBaseUrl + apiName_;
  sendJson_ = channel_.envelope.EncryptAPISendJson(request_);
}

void WebRequest::Send(Done done) {
  // A second Send leaves the first undisturbed and does not run the handler it was given.
  if (sent_) {
    Log(fmt::format("API : {} was sent already; a retry needs a new request", apiName_));
    return;
  }
  sent_ = true;
  const ServerManager& configuration = channel_.configuration;
  if (isLog_ && configuration.logSendData) LogSend();
  const runtime::Duration startedAt = channel_.clock.RealTimeSinceStartup();
  if (!hasServer_) {
    // A made-up network error lets the caller handle this like any failed call. Here `done` runs
    // before Send returns, with no post made.
    HttpCompletion noServer;
    noServer.isNetworkError = true;
    noServer.error = "No server is configured";
    Complete(noServer);
    if (isLog_) LogFailure(0.0);
    if (done) done(*this);
    return;
  }

  HttpPost post;
  post.url = url_;
  post.body = FormUrlEncode("Data", DataText(sendJson_));
  post.headers.push_back(HttpHeader{"APIKEY", configuration.apiKey});
  // The callback holds this pointer, which keeps the call alive after the caller has let go of its
  // own.
  std::shared_ptr<WebRequest> self = shared_from_this();
  channel_.http.Post(std::move(post), [self, startedAt, done = std::move(done)](const HttpCompletion& completion) {
    // A completion reported twice is dropped here, so the result is not overwritten and `done`
    // does not run again.
    if (self->done_) return;
    const double seconds = runtime::ToSeconds(self->channel_.clock.RealTimeSinceStartup() - startedAt);
    self->Complete(completion);
    if (self->isLog_) {
      if (completion.isNetworkError || completion.isHttpError) {
        self->LogFailure(seconds);
      } else {
        self->LogSuccess(seconds);
      }
    }
    if (done) done(*self);
  });
}

// Marks the call done for failures as well. On a failed call or a body that is not JSON,
// responseJson_ keeps its initial empty object, so callers tell the cases apart by the error
// flags.
void WebRequest::Complete(const HttpCompletion& completion) {
  completion_ = completion;
  done_ = true;
  if (completion.isNetworkError || completion.isHttpError) return;
  const Json body = Json::parse(completion.body, nullptr, false);
  if (body.is_discarded()) {
    Log(fmt::format("API : {} replied with a body that is not JSON", apiName_));
    return;
  }
  responseJson_ = channel_.envelope.DecryptAPIResponceJson(body);
}

void WebRequest::LogSend() const {
  // The envelope is shown as built from the masked request, so neither the text nor its cipher text carries a
  // secret.
  const Json maskedRequest = MaskSecrets(request_);
  std::string line = fmt::format("API : {}\nURL : {}\nSend Request Data : {}", apiName_, url_,
                                 Text(channel_.envelope.EncryptAPISendJson(maskedRequest)));
  if (encrypted_) line += "\n Decrepted Send Data " + Text(maskedRequest);
  LogDetail(line);
}

void WebRequest::LogFailure(double seconds) const {
  const ServerManager& configuration = channel_.configuration;
  if (configuration.logStateData) Log(fmt::format("API : {}\nTime : {}", apiName_, seconds));
  if (configuration.logResponceData) {
    Log(fmt::format("API : {}\nIs Network : {}\nIs HTTP Error : {}\nError : {}", apiName_,
                    TrueFalse(completion_.isNetworkError), TrueFalse(completion_.isHttpError), completion_.error));
  }
}

void WebRequest::LogSuccess(double seconds) const {
  const ServerManager& configuration = channel_.configuration;
  if (configuration.logStateData) {
    // Sizes are fractional: 1536 bytes shows as 1.5 KB.
    LogDetail(fmt::format("API : {}\nTime : {}\nUpload Size : {} KB\nDownload Size : {} KB", apiName_, seconds,
                          static_cast<double>(completion_.uploadedBytes) / 1024.0,
                          static_cast<double>(completion_.downloadedBytes) / 1024.0));
  }
  if (configuration.logResponceData) {
    // An encrypted body would be unreadable in the log, so the unwrapped reply is shown; a plain
    // one is shown as received, apart from the masking.
    if (encrypted_) {
      LogDetail(fmt::format("API : {}\n Decrepted Recived Data {}", apiName_, MaskedText(responseJson_)));
    } else {
      LogDetail(fmt::format("API : {}\n Recived Data : {}", apiName_, MaskedBodyText(completion_.body)));
    }
  }
}

}  // namespace tarvolo
