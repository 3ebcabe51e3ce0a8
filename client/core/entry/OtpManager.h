#pragma once
// The one-time code from an SMS: starts the platform's SMS Retriever and puts a code it delivers into the code
// input (which the six boxes then show). Platforms without the retriever do nothing, and the code is typed.

#include <string_view>

#include "client/core/platform/SmsRetrieverPort.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/widgets/InputField.h"

namespace tarvolo {

class OtpManager {
 public:
  OtpManager(SmsRetrieverPort& retriever, runtime::InputField& otpInput);
  ~OtpManager();
  OtpManager(const OtpManager&) = delete;
  OtpManager& operator=(const OtpManager&) = delete;

  void StartOtpListener() { retriever_.StartSmsRetriever(); }
  void OnOtpReceived(std::string_view code);

 private:
  SmsRetrieverPort& retriever_;
  runtime::InputField& otpInput_;
  runtime::Lifetime alive_;
};

// Asks the platform, once at start, for the app-signature hash the SMS Retriever needs; the app does not use it.
struct AppHashGenerator {
  static void Start(SmsRetrieverPort& retriever) { retriever.GetAppSignatures(); }
};

}  // namespace tarvolo
