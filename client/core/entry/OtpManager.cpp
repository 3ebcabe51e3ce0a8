/*
 * Links the SMS retriever to the code input for one object's lifetime.
 */
#include "client/core/entry/OtpManager.h"

#include <string>

namespace tarvolo {

OtpManager::OtpManager(SmsRetrieverPort& retriever, runtime::InputField& otpInput)
    : retriever_(retriever), otpInput_(otpInput) {
  retriever_.SetCodeReceiver([this, alive = alive_.Token()](std::string_view code) {
    if (alive.Alive()) OnOtpReceived(code);
  });
}

// Removes the callback that holds this, since the retriever may live longer.
OtpManager::~OtpManager() { retriever_.SetCodeReceiver({}); }

void OtpManager::OnOtpReceived(std::string_view code) { otpInput_.SetText(std::string(code)); }

}  // namespace tarvolo
