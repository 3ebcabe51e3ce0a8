#pragma once
// Why a frame could not be decoded, in words fit for a log line.

#include <string>

namespace tarvolo {

struct ProtocolError {
  std::string text;
};

}  // namespace tarvolo
