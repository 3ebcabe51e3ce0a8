#pragma once
// A label that counts up dots while something loads: one, two, three dots, then the starting message followed
// by one, two and three dots, and so on. Its screen decides when each step comes.

#include <string>

#include "client/core/runtime/Component.h"

namespace tarvolo {

class LoadingLabel : public runtime::Component {
 public:
  std::string startingMessage = "Loading..";

  // One step: the next text, shown on the node's text label (when it has one) and returned.
  const std::string& Step();
  const std::string& currentMessage() const { return currentMessage_; }

 private:
  std::string currentMessage_;
  int count_ = 0;
};

}  // namespace tarvolo
