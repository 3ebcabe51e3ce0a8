#pragma once
// The URL opener on QDesktopServices. Only web pages and the message schemes the client shares through
// ("mailto:", "tel:", "sms:", "whatsapp:") are handed to the system: an address from the server never opens a
// local file or starts a program by its own scheme.

#include <QUrl>
#include <functional>
#include <string>

#include "client/core/platform/UrlOpener.h"

namespace tarvolo::qt {

// Whether an address may be handed to the system's handlers.
bool IsOpenableUrl(const QUrl& url);

class QtUrlOpener final : public UrlOpener {
 public:
  // What hands the address to the system; QDesktopServices::openUrl by default.
  using Handler = std::function<bool(const QUrl&)>;

  QtUrlOpener();
  explicit QtUrlOpener(Handler handler) : handler_(std::move(handler)) {}

  bool OpenURL(const std::string& url) override;

 private:
  Handler handler_;
};

}  // namespace tarvolo::qt
