#pragma once
// Opens an address with the system's handler: web pages in the browser, "mailto:" and other schemes in their apps.

#include <string>

namespace tarvolo {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Whether a handler took the address.
  virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace tarvolo
