/*
 * Both calls of the port answer through a zero-delay timer bound to this object, so callbacks run
 * from the event loop and are dropped if the object is destroyed first.
 */
#include "client/app/adapters/LocalPushMessaging.h"

#include <QDir>
#include <QTimer>
#include <utility>

#include "client/app/adapters/InstallationValue.h"

namespace tarvolo::qt {

LocalPushMessaging::LocalPushMessaging(const QString& dataFolder)
    : token_(LoadOrMakeInstallationValue(QDir(dataFolder).filePath(QLatin1String(kTokenFile)),
                                         [] { return RandomHexValue(32); })) {}

void LocalPushMessaging::CheckDependencies(DependencyAnswer answer) {
  QTimer::singleShot(0, this, [answer = std::move(answer)] {
    if (answer) answer(PushDependencyStatus::Available);
  });
}

void LocalPushMessaging::Subscribe(PushSubscription subscription) {
  subscription_ = std::move(subscription);
  const int current = ++subscriptionCount_;
  QTimer::singleShot(0, this, [this, current] {
    // Two subscriptions before the loop runs leave the count at 2: the timer holding 1 returns
    // here, the one holding 2 issues the token.
    if (current != subscriptionCount_ || !subscription_.onTokenReceived) return;
    const std::string token = token_.toStdString();
    subscription_.onTokenReceived(token);
  });
}

}  // namespace tarvolo::qt
