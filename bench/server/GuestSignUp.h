#pragma once
// Signs guest players up over the server's REST port on 127.0.0.1, the way the client does (a form field
// "Data" in the configured envelope, the "APIKEY" header), and turns each account into a load player:
// its access token and its GET_PROFILE argument.

#include "bench/server/LoadOptions.h"

#include "common/crypto/PayloadCipher.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tarvolo::bench {

struct RestSecrets {
  std::string apiKey;
  const PayloadCipher* cipher = nullptr;  // null for a server with plain payloads
};

// One kept-alive HTTP connection to the server's port.
class GuestSignUp {
 public:
  GuestSignUp(boost::asio::io_context& io, std::uint16_t port, RestSecrets secrets);

  // Registers the guest (or signs it in when the server already knows it) and builds its load player.
  std::variant<PlayerScript, std::string> SignUp(const std::string& guestId);

 private:
  // The reply's decoded content, or why there is none; the path is one of APIName's.
  std::variant<nlohmann::ordered_json, std::string> Post(std::string_view path, const nlohmann::ordered_json& payload);
  std::variant<PlayerScript, std::string> PlayerFrom(const nlohmann::ordered_json& content, const std::string& deviceId);

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::uint16_t port_;
  RestSecrets secrets_;
  bool open_ = false;
};

}  // namespace tarvolo::bench
