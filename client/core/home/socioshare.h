#pragma once
// The invitation shared from the home screen: a text with the player's name and referral code and the address of
// the promotion page, sent through SMS, WhatsApp or e-mail by the system's handlers.

#include <functional>
#include <string>
#include <string_view>

#include "client/core/platform/UrlOpener.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/TaskScheduler.h"

namespace tarvolo {

class socioshare {
 public:
  static constexpr std::string_view kTitle = "Brellix's Tarvolo Invation";

  // `owner` ends the deferred SMS hand-over with the screen; `onNoHandler` runs when no handler takes a share.
  socioshare(UrlOpener& urls, runtime::TaskScheduler& tasks, runtime::LifetimeToken owner, std::string_view userName,
             std::string_view reffrealCode, std::string_view promotionPageUrl, std::function<void()> onNoHandler);

  // "textmsg", "mail" or "whatsapp"; any other channel shares nothing.
  void OnAndroidTextSharingClick(std::string_view channel);
  // The SMS handler is started after the current frame, so the tap that asked for it has finished.
  void ShareViaSMS();
  void OpenGmailApp();
  void ShareViaWhatsApp();

  const std::string& subject() const { return subject_; }
  const std::string& body() const { return body_; }

 private:
  void Open(const std::string& url);

  UrlOpener& urls_;
  runtime::TaskScheduler& tasks_;
  runtime::LifetimeToken owner_;
  std::function<void()> onNoHandler_;
  std::string subject_;
  std::string body_;
};

}  // namespace tarvolo
