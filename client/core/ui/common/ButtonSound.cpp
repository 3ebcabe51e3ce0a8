#include "client/core/ui/common/ButtonSound.h"

#include "client/core/ui/common/CommonTimings.h"
#include "client/core/ui/common/GeneralFunction.h"

namespace tarvolo {

void ButtonSound::Attach(runtime::Button& button, GameManager& manager, runtime::TweenEngine& tweens,
                         bool isNotNeedAnimation) {
  button.onClick.AddListener([&button, &manager, &tweens, isNotNeedAnimation] {
    if (!isNotNeedAnimation) {
      runtime::Node& node = button.node();
      tweens.CancelAll(node);
      tweens.ScaleLocal(node, kJumpScale, CommonTimings::kButtonJump).SetOnComplete([&node, &tweens] {
        tweens.ScaleLocal(node, {1.0F, 1.0F, 1.0F}, CommonTimings::kButtonJump);
      });
    }
    manager.PlaySFXSound(GeneralFunction::btnClickClip, 1.0F);
  });
}

}  // namespace tarvolo
