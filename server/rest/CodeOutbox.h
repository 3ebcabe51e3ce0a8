#pragma once
// Where one-time sign-in codes go out. A deployment plugs an SMS or e-mail gateway in here.

#include <string_view>

#include "common/wire/Enumerations.h"

namespace tarvolo::server {

class CodeOutbox {
 public:
  virtual ~CodeOutbox() = default;
  // Sends the code to a mobile number (MobileOtp) or an e-mail address (EmailOtp).
  virtual void Send(LoginType channel, std::string_view address, std::string_view code) = 0;
};

}  // namespace tarvolo::server
