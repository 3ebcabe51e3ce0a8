/*
 * Collects the home screen's addresses into plain strings once, so a later change of the
 * configuration does not reach a HomeLinks already built. The operator's pages go through
 * OperatorPageUrl, while privacy policy and terms come from the GameManager.
 */
#include "client/core/home/HomeLinks.h"

namespace tarvolo {

HomeLinks HomeLinks::From(const ServerManager& configuration, const GameManager& manager) {
  const OperatorPages& pages = configuration.operatorPages;
  // Designated initialisers must follow the declaration order of the struct, so a new field needs
  // the same position in both places. A field left out here becomes an empty string.
  return HomeLinks{
      .tutorial = configuration.OperatorPageUrl(pages.tutorial),
      .referAndEarn = configuration.OperatorPageUrl(pages.referAndEarn),
      .promotion = configuration.OperatorPageUrl(pages.promotion),
      .privacyPolicy = manager.PrivacyPolicyURL(),
      .termsAndConditions = manager.TermsConditionURL(),
      .tds = configuration.OperatorPageUrl(pages.tds),
      .kyc = configuration.OperatorPageUrl(pages.kyc),
      .gst = configuration.OperatorPageUrl(pages.gst),
      .fairPlay = configuration.OperatorPageUrl(pages.fairPlay),
      .responsibleGaming = configuration.OperatorPageUrl(pages.responsibleGaming),
      .gamingModes = configuration.OperatorPageUrl(pages.gamingModes),
      .realMoneyMode = configuration.OperatorPageUrl(pages.realMoneyMode),
      .tourneyMode = configuration.OperatorPageUrl(pages.tourneyMode),
      .howToPlay = configuration.OperatorPageUrl(pages.howToPlay),
      .variations = configuration.OperatorPageUrl(pages.variations),
      .promotionsOffers = configuration.OperatorPageUrl(pages.promotionsOffers),
  };
}

}  // namespace tarvolo
