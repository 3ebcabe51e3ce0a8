#pragma once
// One plain HTTP connection: reads requests within the size and time limits, hands REST requests to the
// HTTP handler, and turns a valid upgrade on the socket path into a WebSocketLink.

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarvolo::server {

struct TransportContext;
struct HttpResponse;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket&& socket, TransportContext& context, std::uint64_t id);

  void Start();
  // The server is stopping: the connection closes.
  void Shutdown();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  void ReadRequest();
  void ReadBody();
  void ReadRest();
  void OnRead(boost::beast::error_code error);
  void HandleUpgrade(Request request);
  HttpResponse Serve(const Request& request);
  void Respond(const HttpResponse& response, unsigned version, bool keepAlive);
  void OnWritten(boost::beast::error_code error, bool keepAlive);
  void DrainThenClose();
  void DiscardInput();
  void Finish();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  TransportContext& context_;
  std::uint64_t id_;
  std::string peer_;
  bool finished_ = false;
  bool handedOver_ = false;
};

}  // namespace tarvolo::server
