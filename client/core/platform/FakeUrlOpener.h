#pragma once
// A URL opener for tests: it records the addresses it is asked to open.

#include <string>
#include <vector>

#include "client/core/platform/UrlOpener.h"

namespace tarvolo {

class FakeUrlOpener final : public UrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return handles;
  }

  std::vector<std::string> opened;
  bool handles = true;
};

}  // namespace tarvolo
