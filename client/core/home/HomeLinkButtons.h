#pragma once
// The home screen's buttons that open the operator's pages in the system browser: the tutorial, refer-and-earn,
// privacy and terms, the information pages of the profile popup and the settings screen's pages.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/core/home/HomeLinks.h"
#include "client/core/platform/UrlOpener.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"

namespace tarvolo {

class HomeLinkButtons {
 public:
  HomeLinkButtons(runtime::WidgetBinder& widgets, const HomeLinks& links);

  // Each button opens its page through `urls`, which outlives the screen; `onNoBrowser` runs when none opens it.
  void SetButtonListner(UrlOpener& urls, std::function<void()> onNoBrowser);

 private:
  // Each button with the address it opens.
  std::vector<std::pair<runtime::Button*, std::string>> buttons_;
};

}  // namespace tarvolo
