#pragma once
// The device's location service: switched on or off by the user, started on demand, reporting its state and the
// last position it found.

namespace tarvolo {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

// Degrees. A service that has found no position reports 0, 0.
struct LocationFix {
  double latitude = 0.0;
  double longitude = 0.0;
  bool operator==(const LocationFix&) const = default;
};

class LocationPort {
 public:
  virtual ~LocationPort() = default;

  // Whether the user has the device's location service switched on.
  virtual bool IsEnabledByUser() const = 0;
  // Starts looking for a position; from Stopped or Failed the status becomes Initializing, then Running with a
  // fix, or Failed. While Initializing or Running it does nothing.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual LocationServiceStatus Status() const = 0;
  virtual LocationFix LastFix() const = 0;
};

}  // namespace tarvolo
