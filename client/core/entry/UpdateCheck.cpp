/*
 * Reads the installed version, compares it with the platform's minimum and then its latest
 * version, and returns the first decision that applies, with the message and link that belong to
 * it.
 */
#include "client/core/entry/UpdateCheck.h"

#include "client/core/entry/AppVersion.h"
#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

// Whether `installed` is older than the version text; an unreadable text is older than nothing.
bool IsOlderThan(const AppVersion& installed, std::string_view required, std::string_view what) {
  const auto version = AppVersion::Parse(required);
  if (!version) {
    // An empty text is passed over silently; only a text that is there but unreadable is logged.
    if (!required.empty()) Log("The " + std::string(what) + " version \"" + std::string(required) + "\" is no version");
    return false;
  }
  return installed < *version;
}

}  // namespace

UpdateDecision DecideUpdate(std::string_view installedVersion, const PlatformInfo& platform) {
  const auto installed = AppVersion::Parse(installedVersion);
  if (!installed) {
    Log("The installed version \"" + std::string(installedVersion) + "\" is no version: no update check");
    return {};
  }
  // The minimum comes first, so a version older than both gives Forced and not Optional.
  if (IsOlderThan(*installed, platform.MinimumVersion, "minimum")) {
    return {UpdateDecision::Kind::Forced, platform.UpdateNeedMessage, platform.UpdateUrl};
  }
  if (IsOlderThan(*installed, platform.LatestVersion, "latest")) {
    return {UpdateDecision::Kind::Optional, platform.UpdateAvailableMessage, platform.UpdateUrl};
  }
  return {};
}

}  // namespace tarvolo
