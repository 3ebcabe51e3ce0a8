#pragma once
// Which servers the client talks to, whether their payloads are encrypted, which lines the REST client logs, and
// the settings shared with the server (cipher passphrase, API key). Read from the "ServerSetting" resource, the
// JSON file ServerSetting.json among the application's assets.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct ServerDetail {
  std::string serverName;
  std::string serverBaseUrl;    // REST base address, ending in "/"
  std::string socketServerURL;  // Socket.IO endpoint
  bool isEncrepted = true;
};
TARVOLO_WIRE_RECORD(ServerDetail, TARVOLO_FIELD(serverName), TARVOLO_FIELD(serverBaseUrl),
                    TARVOLO_FIELD(socketServerURL), TARVOLO_FIELD(isEncrepted));

// The operator's information pages, each a path under `operatorSiteUrl` or a whole address with its scheme.
struct OperatorPages {
  std::string tutorial = "how-2-play/";
  std::string referAndEarn = "the-gamer/refer-earn/";
  std::string promotion = "promotion/";
  std::string tds = "tds/";
  std::string kyc = "kyc/";
  std::string gst = "gst/";
  std::string fairPlay = "fair-play-practices/";
  std::string responsibleGaming = "responsible-gaming/";
  std::string gamingModes = "tarvolo-gaming-modes/";
  std::string realMoneyMode = "real-money-games/";
  std::string tourneyMode = "tournaments/";
  std::string howToPlay = "how-2-play/";
  std::string variations = "tarvolo-variations/";
  std::string promotionsOffers = "the-gamer/promotions-offers/";
};
TARVOLO_WIRE_RECORD(OperatorPages, TARVOLO_FIELD(tutorial), TARVOLO_FIELD(referAndEarn), TARVOLO_FIELD(promotion),
                    TARVOLO_FIELD(tds), TARVOLO_FIELD(kyc), TARVOLO_FIELD(gst), TARVOLO_FIELD(fairPlay),
                    TARVOLO_FIELD(responsibleGaming), TARVOLO_FIELD(gamingModes), TARVOLO_FIELD(realMoneyMode),
                    TARVOLO_FIELD(tourneyMode), TARVOLO_FIELD(howToPlay), TARVOLO_FIELD(variations),
                    TARVOLO_FIELD(promotionsOffers));

class ServerManager {
 public:
  static constexpr std::string_view kResourceName = "ServerSetting";

  // The configuration in ServerSetting.json of the assets folder; none, with a logged reason, when the file is
  // missing or not JSON, or when it names no server, an index outside its list, or no passphrase or API key.
  static std::optional<ServerManager> LoadResource(const std::filesystem::path& assetsFolder);
  static std::optional<ServerManager> Parse(std::string_view jsonText);

  // The configuration of the run, which the client core owns (defined with the core; no core, no configuration).
  static ServerManager& serverManager();

  // The entry in use, or null (with a log line) when the index is outside the list.
  const ServerDetail* currentServer() const;
  int currentServerIndex() const { return _currentServerIndex; }
  void currentServerIndex(int index) { _currentServerIndex = index; }

  bool logSendData = true;
  bool logResponceData = true;
  bool logStateData = true;
  bool logImageData = true;
  bool addBuildCountOnVersion = true;
  int currentBuildCount = 0;
  std::vector<ServerDetail> serverList;
  int _currentServerIndex = 0;

  // Settings shared with the server.
  std::string cipherPassphrase;
  std::string apiKey;
  // Base address of the operator's web pages, ending in "/".
  std::string operatorSiteUrl;
  OperatorPages operatorPages;
  // The address of one of the operator's pages.
  std::string OperatorPageUrl(std::string_view page) const;
};
TARVOLO_WIRE_RECORD(ServerManager, TARVOLO_FIELD(logSendData), TARVOLO_FIELD(logResponceData),
                    TARVOLO_FIELD(logStateData), TARVOLO_FIELD(logImageData), TARVOLO_FIELD(addBuildCountOnVersion),
                    TARVOLO_FIELD(currentBuildCount), TARVOLO_FIELD(serverList), TARVOLO_FIELD(_currentServerIndex),
                    TARVOLO_FIELD(cipherPassphrase), TARVOLO_FIELD(apiKey), TARVOLO_FIELD(operatorSiteUrl),
                    TARVOLO_FIELD(operatorPages));

}  // namespace tarvolo
