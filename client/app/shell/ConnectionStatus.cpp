/*
 * Turns the socket client's connect, disconnect and error callbacks into one status text, which
 * Show stores, writes to the label and passes to the report.
 */
#include "client/app/shell/ConnectionStatus.h"

#include "client/core/runtime/Node.h"

namespace tarvolo::qt {

ConnectionStatus::ConnectionStatus(SocketIoClient& client, runtime::Text* label, Report report)
    : client_(client), label_(label), report_(std::move(report)) {
  // The token lets Show skip the label once its node is gone, so the scene may end before this
  // object does.
  if (label_) labelAlive_ = label_->node().Token();
  client_.OnConnect([this](const nlohmann::ordered_json&) { Show("Connected, sid " + client_.Sid()); });
  client_.OnDisconnect(
      [this](std::string_view reason) { Show("Disconnected (" + std::string(reason) + "), reconnecting…"); });
  client_.OnError(
      [this](std::string_view message) { Show("Cannot connect: " + std::string(message) + ", retrying…"); });
}

ConnectionStatus::~ConnectionStatus() {
  // The handlers capture this, so they must go before the object does; the client has to outlive
  // it.
  client_.OnConnect({});
  client_.OnDisconnect({});
  client_.OnError({});
}

void ConnectionStatus::Start() {
  Show("Connecting…");
  client_.Connect();
}

void ConnectionStatus::Show(std::string status) {
  current_ = std::move(status);
  if (label_ && labelAlive_.Alive()) label_->text = current_;
  if (report_) report_(current_);
}

}  // namespace tarvolo::qt
