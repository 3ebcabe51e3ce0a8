/*
 * Wraps a handler's reply for the client's acknowledgement; a refusal is logged even when the
 * client asked for no acknowledgement.
 */
#include "server/socket/SocketRequest.h"

#include <fmt/core.h>

#include "server/socket/SocketEnvelope.h"

namespace tarvolo::server {

void Acknowledgement::operator()(const ApiReply& reply) const {
  if (!reply.Ok() && log_) {
    log_(fmt::format("socket: link {} {} refused: {} {}", link_, event_, reply.statusCode, reply.message));
  }
  if (ack_) ack_(AckArguments(reply, cipher_));
}

}  // namespace tarvolo::server
