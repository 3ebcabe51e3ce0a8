/*
 * Builds the invitation text once, at construction, and turns it into an address for the chosen
 * channel. Each channel escapes the text and ends in Open, which hands the address to the system
 * and reports when nothing takes it. SMS alone goes through the task scheduler and uses "+" for
 * spaces.
 */
#include "client/core/home/socioshare.h"

#include <chrono>
#include <utility>

#include "client/core/home/UrlEscaping.h"
#include "client/core/model/Log.h"

namespace tarvolo {

socioshare::socioshare(UrlOpener& urls, runtime::TaskScheduler& tasks, runtime::LifetimeToken owner,
                       std::string_view userName, std::string_view reffrealCode, std::string_view promotionPageUrl,
                       std::function<void()> onNoHandler)
    : urls_(urls),
      tasks_(tasks),
      owner_(std::move(owner)),
      onNoHandler_(std::move(onNoHandler)),
      subject_("Hello, " + std::string(userName) +
               " has invited you to join him/her in playing Tarvolo.\nPlease download the app now using the link "
               "given. And do not forget to use your friend's referral code: " +
               std::string(reffrealCode) + " while registering on the app. Looking forward to welcoming you soon"),
      body_("\n\n" + std::string(promotionPageUrl)) {}

void socioshare::OnAndroidTextSharingClick(std::string_view channel) {
  if (channel == "textmsg") {
    ShareViaSMS();
  } else if (channel == "mail") {
    OpenGmailApp();
  } else if (channel == "whatsapp") {
    ShareViaWhatsApp();
  }
}

void socioshare::ShareViaSMS() {
  // The task carries the owner token because it uses `this` after the call has returned.
  tasks_.After(owner_, std::chrono::microseconds{0}, [this] { Open("sms:?body=" + EscapeFormText(subject_ + body_)); });
}

void socioshare::OpenGmailApp() {
  // Escaping each part turns an "&" or "=" in the text into %26 or %3D, so it cannot split the
  // address into extra fields.
  Open("mailto:?subject=" + EscapeUriComponent(kTitle) + "&body=" + EscapeUriComponent(subject_) +
       EscapeUriComponent(body_));
}

void socioshare::ShareViaWhatsApp() { Open("whatsapp://send?text=" + EscapeUriComponent(subject_ + body_)); }

void socioshare::Open(const std::string& url) {
  if (urls_.OpenURL(url)) return;
  // Logs just the part before the first colon, such as "sms", which keeps the name and referral
  // code out of the log.
  Log("Share: no handler took " + url.substr(0, url.find(':')));
  if (onNoHandler_) onNoHandler_();
}

}  // namespace tarvolo
