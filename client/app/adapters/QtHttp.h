#pragma once
// The HTTP port on QNetworkAccessManager (http and https, the system's certificate checks). Replies finish on the
// thread that created the adapter, the UI thread, and each completion is delivered from the event loop, never
// inside Post. A request that gets no answer within the transfer time-out ends as a network error. Destroying
// the adapter aborts what is still in flight without calling its completions.

#include <QNetworkAccessManager>
#include <QObject>
#include <chrono>

#include "client/core/platform/HttpPort.h"

namespace tarvolo::qt {

class QtHttp final : public HttpPort {
 public:
  static constexpr std::chrono::milliseconds kDefaultTransferTimeout{30000};

  explicit QtHttp(std::chrono::milliseconds transferTimeout = kDefaultTransferTimeout);
  ~QtHttp() override;
  QtHttp(const QtHttp&) = delete;
  QtHttp& operator=(const QtHttp&) = delete;

  void Post(HttpPost request, Completion done) override;

 private:
  QNetworkAccessManager manager_;
  std::chrono::milliseconds transferTimeout_;
};

}  // namespace tarvolo::qt
