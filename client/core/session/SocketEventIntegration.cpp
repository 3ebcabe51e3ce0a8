/*
 * Subscribes each added share under the run's own lifetime token, then stores it; a null share is
 * ignored.
 */
#include "client/core/session/SocketEventIntegration.h"

namespace tarvolo {

void SocketEventIntegration::Add(std::unique_ptr<SocketEventShare> share) {
  if (!share) return;
  share->Subscribe(SocketEventRun{events_, run_.Token(), screens_});
  shares_.push_back(std::move(share));
}

}  // namespace tarvolo
