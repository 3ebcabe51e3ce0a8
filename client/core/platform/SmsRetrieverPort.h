#pragma once
// The platform's SMS bridges: the SMS Retriever, which hands over the one-time code of an SMS addressed to this
// app, and the helper that computes the app-signature hash such an SMS must carry. Platforms without them do nothing.

#include <functional>
#include <string_view>

namespace tarvolo {

class SmsRetrieverPort {
 public:
  using CodeReceiver = std::function<void(std::string_view code)>;
  virtual ~SmsRetrieverPort() = default;

  // Where a received code goes, as plain text, on the client's main thread.
  virtual void SetCodeReceiver(CodeReceiver receiver) = 0;
  // Starts listening for one SMS.
  virtual void StartSmsRetriever() = 0;
  // Asks the bridge to compute the app-signature hash (it logs it; the app does not use it).
  virtual void GetAppSignatures() = 0;
};

}  // namespace tarvolo
