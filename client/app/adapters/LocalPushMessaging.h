#pragma once
// Push messaging as a local layer for desktop systems, which have no push service: the service is always
// available, its token is a random value made once per installation and kept in a file of the data folder, and
// the token is issued to every new subscription. No message ever arrives. Answers come from the event loop, never
// inside the call.

#include <QObject>
#include <QString>

#include "client/core/platform/PushMessagingPort.h"

namespace tarvolo::qt {

class LocalPushMessaging final : public QObject, public PushMessagingPort {
 public:
  // The file in the data folder that keeps the token.
  static constexpr const char* kTokenFile = "push-token";

  explicit LocalPushMessaging(const QString& dataFolder);

  void CheckDependencies(DependencyAnswer answer) override;
  void Subscribe(PushSubscription subscription) override;

  const QString& token() const { return token_; }

 private:
  QString token_;
  PushSubscription subscription_;
  // Counts subscriptions, so that a token posted for a replaced one is not issued twice.
  int subscriptionCount_ = 0;
};

}  // namespace tarvolo::qt
