#pragma once
// Whether the installed version must or may be updated, from the minimum and latest versions the server's
// settings give for the platform. A version text the check cannot read decides nothing: a bad setting never locks
// players out.

#include <string>
#include <string_view>

#include "common/wire/SettingsRecords.h"

namespace tarvolo {

struct UpdateDecision {
  enum class Kind {
    // No popup.
    None,
    // Older than the latest version: the popup with its close button.
    Optional,
    // Older than the minimum version: the popup without a close button.
    Forced,
  };
  Kind kind = Kind::None;
  std::string message;
  std::string updateUrl;
  bool operator==(const UpdateDecision&) const = default;
};

UpdateDecision DecideUpdate(std::string_view installedVersion, const PlatformInfo& platform);

}  // namespace tarvolo
