#pragma once
// A location service for tests: the test sets what the user switched on, how a start goes and the fix.

#include "client/core/platform/LocationPort.h"

namespace tarvolo {

class FakeLocation final : public LocationPort {
 public:
  bool IsEnabledByUser() const override { return enabledByUser; }
  void Start() override {
    ++starts;
    if (status == LocationServiceStatus::Stopped || status == LocationServiceStatus::Failed) status = statusOnStart;
  }
  void Stop() override {
    ++stops;
    status = LocationServiceStatus::Stopped;
  }
  LocationServiceStatus Status() const override { return status; }
  LocationFix LastFix() const override { return fix; }

  bool enabledByUser = true;
  // What a start from Stopped or Failed turns the status into.
  LocationServiceStatus statusOnStart = LocationServiceStatus::Running;
  LocationServiceStatus status = LocationServiceStatus::Stopped;
  LocationFix fix{28.6139, 77.2090};
  int starts = 0;
  int stops = 0;
};

}  // namespace tarvolo
