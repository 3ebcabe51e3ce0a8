/*
 * Starts from an envelope full of defaults and overwrites a field only when the reply has a usable
 * member for it, so one bad member does not affect the others.
 */
#include "client/core/net/ReplyEnvelope.h"

#include <limits>

namespace tarvolo {

ReplyEnvelope ReplyEnvelope::Read(const Json& reply) {
  ReplyEnvelope envelope;
  if (!reply.is_object()) return envelope;
  if (const auto status = reply.find("StatusCode"); status != reply.end()) {
    if (status->is_number_integer()) {
      const auto value = status->get<std::int64_t>();
      // Checked at 64 bits before narrowing, since 4294967496 cut down to 32 bits would read as
      // 200, the success code.
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        envelope.StatusCode = static_cast<int>(value);
      }
    }
  }
  if (const auto message = reply.find("Message"); message != reply.end() && message->is_string()) {
    envelope.Message = message->get<std::string>();
    envelope.hasMessage = true;
  }
  // Content is taken whatever its kind, so callers have to check the kind themselves.
  if (const auto content = reply.find("Content"); content != reply.end()) envelope.Content = *content;
  return envelope;
}

}  // namespace tarvolo
