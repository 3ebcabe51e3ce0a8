/*
 * Turns a guest id into a PlayerScript by posting encoded forms over one blocking HTTP connection.
 * SignUp tries to register the guest, falls back to a login when the status is not 200, and passes
 * the reply to PlayerFrom, which takes out the token and user id. Post connects when open_ is
 * false and leaves the connection open for the next call if the server allows it. Failures that
 * Post or PlayerFrom detects come back as text in the variant.
 */
#include "bench/server/GuestSignUp.h"

#include "common/protocol/JsonText.h"
#include "common/text/PercentCoding.h"
#include "common/wire/APIName.h"
#include "common/wire/Envelope.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

#include <chrono>

namespace tarvolo::bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Json = nlohmann::ordered_json;

GuestSignUp::GuestSignUp(asio::io_context& io, std::uint16_t port, RestSecrets secrets)
    : stream_(io), port_(port), secrets_(std::move(secrets)) {}

std::variant<Json, std::string> GuestSignUp::Post(std::string_view path, const Json& payload) {
  const std::string target = "/" + std::string(path);
  try {
    stream_.expires_after(std::chrono::seconds(10));
    if (!open_) {
      stream_.connect(asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port_));
      open_ = true;
    }
    http::request<http::string_body> request{http::verb::post, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set("APIKEY", secrets_.apiKey);
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    // Percent encoding is needed because a form body gives characters such as "+", "&" and "=" a
    // meaning of their own.
    request.body() = "Data=" + PercentEncode(WrapRestPayload(payload, secrets_.cipher)["Data"].get<std::string>());
    // This sets the Content-Length from the body, so it has to follow the assignment above.
    request.prepare_payload();
    http::write(stream_, request);
    http::response<http::string_body> response;
    // A read may take in bytes beyond the end of the response, so buffer_ is a member that lasts
    // from one call to the next.
    http::read(stream_, buffer_, response);
    if (!response.keep_alive()) {
      beast::error_code ignored;
      stream_.socket().close(ignored);
      open_ = false;
    }
    auto reply = UnwrapRestBody(response.body(), secrets_.cipher);
    if (auto* error = std::get_if<EnvelopeError>(&reply)) return target + ": " + error->text;
    return std::move(std::get<Json>(reply));
  } catch (const std::exception& error) {
    // The request or reply may be half done after an exception, so the connection is given up and
    // the next Post connects again.
    beast::error_code ignored;
    stream_.socket().close(ignored);
    open_ = false;
    return target + ": " + error.what();
  }
}

std::variant<PlayerScript, std::string> GuestSignUp::PlayerFrom(const Json& reply, const std::string& deviceId) {
  const auto content = reply.find("Content");
  // The status code is not examined here: a refused login is recognised by its missing token or
  // user id, and the server's "Message" goes into the error text.
  if (content == reply.end() || !content->is_object() || !content->contains("AccessToken") ||
      !content->contains("UserId")) {
    return "reply without AccessToken and UserId: " + PrintJsonText(reply.value("Message", Json("")));
  }
  Json profileRequest = Json::object();
  profileRequest["UserId"] = (*content)["UserId"];
  profileRequest["DeviceId"] = deviceId;
  // The profile request is wrapped once here, so a load connection can send the finished text
  // repeatedly without encrypting during the measurement.
  return PlayerScript{(*content)["AccessToken"].get<std::string>(),
                      PrintJsonText(WrapSocketPayload(profileRequest, secrets_.cipher))};
}

std::variant<PlayerScript, std::string> GuestSignUp::SignUp(const std::string& guestId) {
  // The id is derived from the guest's, so registration, login and profile request name the same
  // device: guest "7" gives "load-7".
  const std::string deviceId = "load-" + guestId;
  Json request = Json::object();
  request["LoginType"] = 0;
  request["GuestId"] = guestId;
  request["Name"] = "Load " + guestId;
  request["ProfileImageType"] = 0;
  request["ProfileImage"] = 1;
  request["DeviceId"] = deviceId;
  auto registered = Post(APIName::SignUpURL, request);
  // A transport or envelope error ends the sign-up at once; a decoded reply with a status other
  // than 200 leads on to the login.
  if (auto* error = std::get_if<std::string>(&registered)) return *error;
  const Json& reply = std::get<Json>(registered);
  if (reply.value("StatusCode", 0) == 200) return PlayerFrom(reply, deviceId);

  // Already known from an earlier run on the same data folder: a guest signs in with its id alone.
  Json login = Json::object();
  login["LoginType"] = 0;
  login["GuestId"] = guestId;
  login["DeviceId"] = deviceId;
  auto signedIn = Post(APIName::LoginURL, login);
  if (auto* error = std::get_if<std::string>(&signedIn)) return *error;
  return PlayerFrom(std::get<Json>(signedIn), deviceId);
}

}  // namespace tarvolo::bench
