/*
 * Logs the faults in the order they were collected; an empty list logs nothing.
 */
#include "client/core/model/RecordDecoding.h"

#include "client/core/model/Log.h"

namespace tarvolo {

void LogDecodeFaults(const DecodeFaults& faults) {
  for (const std::string& fault : faults) Log(fault);
}

}  // namespace tarvolo
