#pragma once
// The addresses the home screen opens in the system browser, taken from the build's settings.

#include <string>

#include "client/core/model/GameManager.h"
#include "client/core/net/ServerManager.h"

namespace tarvolo {

struct HomeLinks {
  static HomeLinks From(const ServerManager& configuration, const GameManager& manager);

  std::string tutorial;
  std::string referAndEarn;
  std::string promotion;
  std::string privacyPolicy;
  std::string termsAndConditions;
  std::string tds;
  std::string kyc;
  std::string gst;
  std::string fairPlay;
  std::string responsibleGaming;
  std::string gamingModes;
  std::string realMoneyMode;
  std::string tourneyMode;
  std::string howToPlay;
  std::string variations;
  std::string promotionsOffers;
};

}  // namespace tarvolo
