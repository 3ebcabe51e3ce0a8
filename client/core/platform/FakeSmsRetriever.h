#pragma once
// An SMS bridge for tests: it counts the calls, and the test delivers a code as an SMS would.

#include <string_view>
#include <utility>

#include "client/core/platform/SmsRetrieverPort.h"

namespace tarvolo {

class FakeSmsRetriever final : public SmsRetrieverPort {
 public:
  void SetCodeReceiver(CodeReceiver receiver) override { receiver_ = std::move(receiver); }
  void StartSmsRetriever() override { ++retrieverStarts; }
  void GetAppSignatures() override { ++signatureRequests; }

  void DeliverCode(std::string_view code) const {
    if (receiver_) receiver_(code);
  }

  int retrieverStarts = 0;
  int signatureRequests = 0;

 private:
  CodeReceiver receiver_;
};

}  // namespace tarvolo
