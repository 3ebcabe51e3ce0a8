#pragma once
// One plain HTTP request and its response, as the transport hands them to the REST service.

#include <functional>
#include <map>
#include <string>

namespace tarvolo::server {

struct HttpRequest {
  std::string method;                         // "POST", "GET", ...
  std::string path;                           // the target without its query, e.g. "/auth/login"
  std::map<std::string, std::string> headers; // names in lower case, e.g. "apikey"
  std::string body;                           // the raw body as it came (URL-encoded form for REST)
  std::string peer;                           // the remote address, for logs and rate limits
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

// Answers one plain HTTP request; the transport calls it on its event-loop thread.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

}  // namespace tarvolo::server
