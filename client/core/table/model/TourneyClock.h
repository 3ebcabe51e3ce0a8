#pragma once
// The tournament clock of a tournament table: the time left as "mm:ss", every second from the start until it
// runs out.

#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"

namespace tarvolo::table {

class TourneyClock {
 public:
  TourneyClock(TableClock& clock, TableBeats& beats) : clock_(clock), beats_(beats) {}

  void Start(Duration left);

 private:
  TableClock& clock_;
  TableBeats& beats_;
  Duration startedAt_{};
  Duration left_{};
  TaskHandle ticks_;
};

}  // namespace tarvolo::table
