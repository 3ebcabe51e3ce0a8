#pragma once
// The SMS bridges off Android: there is no SMS Retriever and no app signature, so nothing is started and no code
// ever arrives; the player types the code.

#include "client/core/platform/SmsRetrieverPort.h"

namespace tarvolo::qt {

class DesktopSmsRetriever final : public SmsRetrieverPort {
 public:
  void SetCodeReceiver(CodeReceiver) override {}
  void StartSmsRetriever() override {}
  void GetAppSignatures() override {}
};

}  // namespace tarvolo::qt
