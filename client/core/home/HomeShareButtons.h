#pragma once
// The home screen's sharing: the share popup and the invite-a-friend popup, and the buttons that send the
// invitation through WhatsApp, SMS or e-mail.

#include <memory>

#include "client/core/home/socioshare.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

class HomeShareButtons {
 public:
  explicit HomeShareButtons(runtime::WidgetBinder& widgets);

  // Wires the buttons to share `invitation`, which lives as long as the screen.
  void SetButtonListner(socioshare& invitation);

  runtime::Text* reffrelCodeTxtInviteFriend() const { return reffrelCodeTxtInviteFriend_; }

 private:
  LeanPopup* socioshare_;
  runtime::Button* shareBtn_;
  runtime::Button* whatsApp_;
  runtime::Button* textMsg_;
  runtime::Button* mail_;
  runtime::Button* socioshareCloseBtn_;
  LeanPopup* inviteFriendPopup_;
  runtime::Button* inviteFriendBtn_;
  runtime::Text* reffrelCodeTxtInviteFriend_;
  runtime::Button* whatsAppInviteFriend_;
  runtime::Button* textMsgInviteFriend_;
  runtime::Button* inviteFriendCloseBtn_;
  runtime::Button* reffrelCodeFooterBtn_;
};

}  // namespace tarvolo
