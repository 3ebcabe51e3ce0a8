#pragma once
// One socket event as its handler gets it: unwrapped, read and checked once by the router, so that the link
// speaks for a live account and the request's "UserId" is that account. The handler answers through the
// request's acknowledgement.

#include <functional>
#include <string_view>

#include "common/crypto/PayloadCipher.h"
#include "server/config/ServerConfig.h"
#include "server/reply/ApiReply.h"
#include "server/transport/SocketApplication.h"

namespace tarvolo::server {

// Answers one request: a reply goes out in the acknowledgement envelope (a refusal is logged), arguments kept
// written go as they are. Nothing goes out when the client asked for no acknowledgement.
class Acknowledgement {
 public:
  Acknowledgement(const AckReply& ack, const PayloadCipher* cipher, const ServerLog& log, LinkId link,
                  std::string_view event)
      : ack_(ack), cipher_(cipher), log_(log), link_(link), event_(event) {}

  void operator()(const ApiReply& reply) const;
  void operator()(const WrittenArguments& arguments) const {
    if (ack_) ack_(arguments);
  }

 private:
  const AckReply& ack_;
  const PayloadCipher* cipher_;
  const ServerLog& log_;
  LinkId link_;
  std::string_view event_;
};

struct SocketRequest {
  LinkId link = 0;
  int userId = 0;          // the link's account, which the request claimed
  std::string_view event;
  const Json& payload;     // the request object
  const Acknowledgement& ack;
};

// One socket event and its handler: the socket channel's counterpart of a REST Route.
struct SocketRoute {
  std::string_view event;
  std::function<void(const SocketRequest&)> handler;
};

}  // namespace tarvolo::server
