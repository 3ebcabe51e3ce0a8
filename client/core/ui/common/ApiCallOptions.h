#pragma once
// How one REST call follows the reply convention: what success does, and the few deviations a caller may ask for.

#include <functional>
#include <optional>

#include "client/core/net/ReplyEnvelope.h"
#include "client/core/runtime/Lifetime.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

struct ApiCallOptions {
  // Status 200.
  std::function<void(const ReplyEnvelope& reply)> onSuccess = {};
  // Statuses a caller treats itself (403, 404 during login, ...): returns true when it did.
  std::function<bool(const ReplyEnvelope& reply)> onStatus = {};
  // Runs once the call has ended, however it ended (not before a retry).
  std::function<void()> onEnd = {};
  // 422 leaves the loading view on unless this is set.
  bool hideLoadingOn422 = false;
  // 422 also writes the console line "Erro Messag " + the message.
  bool logMessageOn422 = false;
  // When set, a reply that arrives after this owner has ended is dropped (a screen that is gone).
  std::optional<runtime::LifetimeToken> owner = {};
};

}  // namespace tarvolo
