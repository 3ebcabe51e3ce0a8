#pragma once
// An HTTP client for the REST channel: one POST at a time per call, completed once on the client's main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvolo {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpPost {
  std::string url;
  // The body is sent as it stands, with this content type.
  std::string contentType = "application/x-www-form-urlencoded";
  std::string body;
  // Sent besides the platform's own headers.
  std::vector<HttpHeader> headers;
};

struct HttpCompletion {
  // The request did not reach the server, or no answer came.
  bool isNetworkError = false;
  // The server answered with an HTTP error status (400 and above).
  bool isHttpError = false;
  long responseCode = 0;
  // The platform's error text; empty on success.
  std::string error;
  std::string body;
  std::uint64_t uploadedBytes = 0;
  std::uint64_t downloadedBytes = 0;
};

class HttpPort {
 public:
  using Completion = std::function<void(const HttpCompletion& completion)>;
  virtual ~HttpPort() = default;

  // Starts the POST; `done` runs exactly once, on the main thread, never before Post returns.
  virtual void Post(HttpPost request, Completion done) = 0;
};

}  // namespace tarvolo
