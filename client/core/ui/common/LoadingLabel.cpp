/*
 * Builds the label's text one dot per step, starting over after three.
 */
#include "client/core/ui/common/LoadingLabel.h"

#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo {

const std::string& LoadingLabel::Step() {
  // With "Loading..", the fourth step gives "Loading...", the sixth "Loading....." and the seventh
  // "Loading..." again.
  if (count_ == 3) {
    currentMessage_ = startingMessage;
    count_ = 0;
  }
  currentMessage_ += ".";
  ++count_;
  if (auto* label = node().GetComponent<runtime::Text>()) label->text = currentMessage_;
  return currentMessage_;
}

}  // namespace tarvolo
