/*
 * Ties the home screen's link buttons to their addresses. The constructor looks up each widget by
 * name and stores it with its own copy of the address; SetButtonListner then gives every stored
 * button a click handler. A click tries the opener first, and only a refusal is logged and passed
 * to the optional fallback.
 */
#include "client/core/home/HomeLinkButtons.h"

#include "client/core/model/Log.h"

namespace tarvolo {

HomeLinkButtons::HomeLinkButtons(runtime::WidgetBinder& widgets, const HomeLinks& links) {
  // Pointers into `links` suffice here because the loop below copies each string before the
  // constructor returns. Several names may share one address, as the two refer-and-earn buttons
  // do.
  const std::pair<const char*, const std::string*> pages[] = {
      {"TutorialButton", &links.tutorial},
      {"referAndEarnLearnMoreBtn", &links.referAndEarn},
      {"inviteLearnMoreBtn", &links.referAndEarn},
      {"footerPrivacyPolicyBtn", &links.privacyPolicy},
      {"footerTermsBtn", &links.termsAndConditions},
      {"TdsBtn", &links.tds},
      {"KycBtn", &links.kyc},
      {"GstBtn", &links.gst},
      {"fairPlayPracticesBtn", &links.fairPlay},
      {"resposibleGamingBtn", &links.responsibleGaming},
      {"freeToPlayGameModeBtn", &links.gamingModes},
      {"realmoneyGameModeBtn", &links.realMoneyMode},
      {"tournyGameModeBtn", &links.tourneyMode},
      {"subHowToPlaybtn", &links.howToPlay},
      {"subvaritionbtn", &links.variations},
      {"promotionsBtn", &links.promotionsOffers},
      {"privacyPolicyBtn", &links.privacyPolicy},
      {"tearmAndConditionBtn", &links.termsAndConditions},
  };
  for (const auto& [name, address] : pages) buttons_.emplace_back(widgets.Require<runtime::Button>(name), *address);
}

void HomeLinkButtons::SetButtonListner(UrlOpener& urls, std::function<void()> onNoBrowser) {
  for (const auto& [button, address] : buttons_) {
    button->onClick.AddListener([&urls, url = address, onNoBrowser] {
      if (urls.OpenURL(url)) return;
      Log("No browser took " + url);
      if (onNoBrowser) onNoBrowser();
    });
  }
}

}  // namespace tarvolo
