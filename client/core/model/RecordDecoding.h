#pragma once
// The client's decoding of wire records: the shared decoder, with every value it had to leave out written to the
// diagnostic log, one line each.

#include <string_view>

#include "common/wire/RecordDecoder.h"

namespace tarvolo {

void LogDecodeFaults(const DecodeFaults& faults);

template <WireRecord R>
R DecodeRecord(const Json& object) {
  DecodeFaults faults;
  R record = DecodeRecord<R>(object, faults);
  LogDecodeFaults(faults);
  return record;
}

template <WireRecord R>
R DecodeRecordText(std::string_view text) {
  DecodeFaults faults;
  R record = DecodeRecordText<R>(text, faults);
  LogDecodeFaults(faults);
  return record;
}

}  // namespace tarvolo
