/*
 * Connects the home screen's sharing buttons and the two popups that hold them. The constructor
 * only looks up the widgets; SetButtonListner makes them respond and needs a finished socioshare
 * object. Buttons in different places lead to the same channel, while the open and close buttons
 * act on the popups alone.
 */
#include "client/core/home/HomeShareButtons.h"

#include <string_view>

namespace tarvolo {

HomeShareButtons::HomeShareButtons(runtime::WidgetBinder& widgets)
    : socioshare_(widgets.Require<LeanPopup>("socioshare")),
      shareBtn_(widgets.Require<runtime::Button>("shareBtn")),
      whatsApp_(widgets.Require<runtime::Button>("whatsApp")),
      textMsg_(widgets.Require<runtime::Button>("textMsg")),
      mail_(widgets.Require<runtime::Button>("mail")),
      socioshareCloseBtn_(widgets.Require<runtime::Button>("socioshareCloseBtn")),
      inviteFriendPopup_(widgets.Require<LeanPopup>("inviteFriendPopup")),
      inviteFriendBtn_(widgets.Require<runtime::Button>("inviteFriendBtn")),
      reffrelCodeTxtInviteFriend_(widgets.Require<runtime::Text>("reffrelCodeTxtInviteFriend")),
      whatsAppInviteFriend_(widgets.Require<runtime::Button>("whatsAppInviteFriend")),
      textMsgInviteFriend_(widgets.Require<runtime::Button>("textMsgInviteFriend")),
      inviteFriendCloseBtn_(widgets.Require<runtime::Button>("inviteFriendCloseBtn")),
      reffrelCodeFooterBtn_(widgets.Require<runtime::Button>("reffrelCodeFooterBtn")) {}

void HomeShareButtons::SetButtonListner(socioshare& invitation) {
  // Builds one click handler per channel. `invitation` is held by reference and must outlive the
  // listeners. The channel is kept as a string_view, which is sound for the literals passed below
  // but would dangle with a temporary std::string.
  const auto share = [&invitation](std::string_view channel) {
    return [&invitation, channel] { invitation.OnAndroidTextSharingClick(channel); };
  };
  for (runtime::Button* button : {whatsApp_, reffrelCodeFooterBtn_, whatsAppInviteFriend_}) {
    button->onClick.AddListener(share("whatsapp"));
  }
  for (runtime::Button* button : {textMsg_, textMsgInviteFriend_}) button->onClick.AddListener(share("textmsg"));
  mail_->onClick.AddListener(share("mail"));
  shareBtn_->onClick.AddListener([this] { socioshare_->Open(); });
  socioshareCloseBtn_->onClick.AddListener([this] { socioshare_->Close(); });
  inviteFriendBtn_->onClick.AddListener([this] { inviteFriendPopup_->Open(); });
  inviteFriendCloseBtn_->onClick.AddListener([this] { inviteFriendPopup_->Close(); });
}

}  // namespace tarvolo
