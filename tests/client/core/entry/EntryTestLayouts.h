/*
 * Returns two screens as JSON text, one for login and one for home, for tests to build their nodes
 * from. Each screen is a tree of named nodes with a kind, and the state it starts in is part of
 * the text: which nodes are inactive, which toggles are on, which popups are closed. The functions
 * take nothing, share nothing and build a new string on each call, so a test may alter its copy.
 * They are inline so that several test sources can include the header without clashing
 * definitions.
 */
#pragma once
// Small layouts of the entry screens holding every widget their controllers bind, by the names the shipped
// layouts use, so that the controllers are tested apart from the shipped art and arrangement.

#include <string>

namespace tarvolo::testing {

// The starting state is sign-in by mobile number: the mobile text and input are active, while
// their email counterparts carry "active":false, as does the input for the referral code. Both
// popups start closed through their leanScalePopup component and not through "active", so a test
// has to open them the way the screen does. The names are what the controllers look for, so odd
// spellings such as "reffrelCodeInp" must stay letter for letter; a corrected name here would no
// longer be found.
inline std::string LoginSceneTestLayout() {
  // In a raw string the quotes need no escapes, but a closing parenthesis directly followed by a
  // quote ends the text, so no value in the JSON may end in a parenthesis. C++ comments cannot be
  // put inside either, as they would become part of the JSON. The six boxes each hold a child with
  // the same name, "Digit", so a digit can only be told from the others through its box. The one
  // input, "otpInp", stands beside the list of boxes and not inside it.
  return R"({"scene":"LoginScene","nodes":[
    {"name":"progressPanel","kind":"panel","children":[
      {"name":"loadingfill1","kind":"image","fillMethod":"horizontal"},
      {"name":"loadingfill2","kind":"image","fillMethod":"horizontal"}]},
    {"name":"loginPanel","kind":"panel","children":[
      {"name":"sighInwithMobile","kind":"text"},
      {"name":"sighInwithEmail","kind":"text","active":false},
      {"name":"mobileNumberInp","kind":"inputField"},
      {"name":"emailInp","kind":"inputField","active":false},
      {"name":"iHaveRefferlCodeTxtBtn","kind":"button","children":[{"name":"refferalCodeTxt","kind":"text"}]},
      {"name":"reffrelCodeInp","kind":"inputField","active":false},
      {"name":"getOtpBtn","kind":"button"},
      {"name":"changeLoginTypeBtn","kind":"button","children":[{"name":"loginTypeTxt","kind":"text"}]},
      {"name":"guestButton","kind":"button"},
      {"name":"termsOfServiceBtn","kind":"button"},
      {"name":"privacyPolicyBtn","kind":"button"}]},
    {"name":"verificationPopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"otpMessageOnScreenTxt","kind":"text"},
      {"name":"textBoxList","kind":"panel","children":[
        {"name":"Box0","kind":"image","children":[{"name":"Digit","kind":"text"}]},
        {"name":"Box1","kind":"image","children":[{"name":"Digit","kind":"text"}]},
        {"name":"Box2","kind":"image","children":[{"name":"Digit","kind":"text"}]},
        {"name":"Box3","kind":"image","children":[{"name":"Digit","kind":"text"}]},
        {"name":"Box4","kind":"image","children":[{"name":"Digit","kind":"text"}]},
        {"name":"Box5","kind":"image","children":[{"name":"Digit","kind":"text"}]}]},
      {"name":"otpInp","kind":"inputField"},
      {"name":"submitBtn","kind":"button"},
      {"name":"resendBtn","kind":"button"},
      {"name":"backBtn","kind":"button"}]},
    {"name":"smsNotificationPopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"smsNotificationSubmitBtn","kind":"button"}]}
  ]})";
}

// The parts of the starting state agree with each other and should be changed together.
// "freeGamesToggle" is on, and "freeGameScreen" is the one game screen of four that is not
// inactive. In both table pairs the red image is active and the blue one is not, and "MusicToggle"
// is on while "musicOffGo" is inactive. All eight popups, from "profilePopup" to "levelPopup",
// start closed. If a toggle and its screen disagreed, a test could pass or fail because of the
// layout and not because of the controller.
inline std::string HomeSceneTestLayout() {
  // A toggle names its group by the path from the top of the scene: "gameTypeToggles" is at the
  // top, but the variant toggles need "content/variantToggles", as their group lies inside
  // "content". Moving a group means changing this path in each of its toggles. Each group has
  // exactly one toggle with "isOn":true, even the variant group, which is itself inactive at the
  // start. "statusSprites" is an inactive panel whose two images carry the sprites "Pending" and
  // "Verified". "avatarOption" is the one node with a size, 84 by 84.
  return R"({"scene":"HomeScene","nodes":[
    {"name":"header","kind":"panel","children":[
      {"name":"profilePopupBtnHeader","kind":"button","children":[{"name":"avtar","kind":"image"}]},
      {"name":"nameTxt","kind":"text"},
      {"name":"levelNumberTxt","kind":"text"},
      {"name":"levelSlider","kind":"slider"},
      {"name":"chipsBox","kind":"panel","children":[{"name":"virtualCoinsTxt","kind":"text"}]},
      {"name":"reffrelCodeTxt","kind":"text"},
      {"name":"reffrelCodeFooterBtn","kind":"button"},
      {"name":"referAndEarnLearnMoreBtn","kind":"button"},
      {"name":"privacyPolicyBtn","kind":"button"},
      {"name":"termsAndConditionBtn","kind":"button"},
      {"name":"inviteFriendBtn","kind":"button"},
      {"name":"shareBtn","kind":"button"},
      {"name":"versionText","kind":"text"},
      {"name":"MusicToggle","kind":"toggle","isOn":true},
      {"name":"musicOffGo","kind":"image","active":false}]},
    {"name":"gameTypeToggles","kind":"toggleGroup","children":[
      {"name":"realMoneyToggle","kind":"toggle","group":"gameTypeToggles"},
      {"name":"freeGamesToggle","kind":"toggle","group":"gameTypeToggles","isOn":true},
      {"name":"tourneysToggle","kind":"toggle","group":"gameTypeToggles"},
      {"name":"privateRoomGamesToggle","kind":"toggle","group":"gameTypeToggles"}]},
    {"name":"content","kind":"panel","children":[
      {"name":"variantToggles","kind":"toggleGroup","active":false,"children":[
        {"name":"tv3Toggle","kind":"toggle","group":"content/variantToggles","isOn":true},
        {"name":"tv4Toggle","kind":"toggle","group":"content/variantToggles"},
        {"name":"tvjToggle","kind":"toggle","group":"content/variantToggles"}]},
      {"name":"realmoneyGameScreen","kind":"panel","active":false,"children":[
        {"name":"tableRedRealMoney","kind":"image"},
        {"name":"tableBlueRealMoney","kind":"image","active":false}]},
      {"name":"freeGameScreen","kind":"panel","children":[
        {"name":"FreeTv3GameButton","kind":"button"},
        {"name":"FreeTv4GameButton","kind":"button"},
        {"name":"FreeTvJGameButton","kind":"button"},
        {"name":"tableRedBtn","kind":"button"},
        {"name":"tableBlueBtn","kind":"button"},
        {"name":"tableRed","kind":"image"},
        {"name":"tableBlue","kind":"image","active":false},
        {"name":"TutorialButton","kind":"button"}]},
      {"name":"tourneyGameScreen","kind":"panel","active":false},
      {"name":"privateTableGameScreen","kind":"panel","active":false},
      {"name":"warningGo","kind":"image","active":false}]},
    {"name":"profilePopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"profileAvtar","kind":"image"},
      {"name":"changeAvtarBtn","kind":"button"},
      {"name":"avtarPopupProfile","kind":"image"},
      {"name":"userName","kind":"text"},
      {"name":"editNameBtn","kind":"button"},
      {"name":"userMobile","kind":"text"},
      {"name":"userEmail","kind":"text"},
      {"name":"emailStatusImage","kind":"image"},
      {"name":"emailStatusText","kind":"text"},
      {"name":"levelNumberProfileTxt","kind":"text"},
      {"name":"levelSliderProfile","kind":"slider"},
      {"name":"statusSprites","kind":"panel","active":false,"children":[
        {"name":"statusPenddingSprite","kind":"image","sprite":"Pending"},
        {"name":"statusVerifiedSprite","kind":"image","sprite":"Verified"}]},
      {"name":"TdsBtn","kind":"button"},
      {"name":"KycBtn","kind":"button"},
      {"name":"GstBtn","kind":"button"},
      {"name":"fairPlayPracticesBtn","kind":"button"},
      {"name":"resposibleGamingBtn","kind":"button"},
      {"name":"profileCloseBtn","kind":"button"}]},
    {"name":"avatarPopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"titleLbl","kind":"text"},
      {"name":"playerName","kind":"text"},
      {"name":"profileImage","kind":"image"},
      {"name":"optionCotent","kind":"panel","children":[
        {"name":"fbAvatarBtn","kind":"button","active":false,"children":[{"name":"fbAvatarImage","kind":"image"}]},
        {"name":"avatarOption","kind":"button","rect":{"size":[84,84]},"children":[
          {"name":"avatarOptionImage","kind":"image"}]}]},
      {"name":"avatarContinueBtn","kind":"button"},
      {"name":"avatarCloseBtn","kind":"button"}]},
    {"name":"enterNamePopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"updatedUserName","kind":"inputField"},
      {"name":"nameSubmitBtn","kind":"button"},
      {"name":"enterNameCloseBtn","kind":"button"}]},
    {"name":"declartoinPopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"bannedStateStatment","kind":"text"},
      {"name":"declatrationCheckBox1","kind":"toggle"},
      {"name":"declatrationCheckBox2","kind":"toggle"},
      {"name":"declatrationCheckBox3","kind":"toggle"},
      {"name":"declarationSubmitBtn","kind":"button"}]},
    {"name":"chipsWinLoosePopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"happyFaceGo","kind":"image"},
      {"name":"sadFaceGo","kind":"image","active":false},
      {"name":"winLooseMsgText","kind":"text"},
      {"name":"closeBtnInChipsWinLoosePopup","kind":"button"}]},
    {"name":"socioshare","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"whatsApp","kind":"button"},
      {"name":"textMsg","kind":"button"},
      {"name":"mail","kind":"button"},
      {"name":"socioshareCloseBtn","kind":"button"}]},
    {"name":"inviteFriendPopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"reffrelCodeTxtInviteFriend","kind":"text"},
      {"name":"whatsAppInviteFriend","kind":"button"},
      {"name":"textMsgInviteFriend","kind":"button"},
      {"name":"inviteLearnMoreBtn","kind":"button"},
      {"name":"inviteFriendCloseBtn","kind":"button"}]},
    {"name":"levelPopup","kind":"panel","components":{"leanScalePopup":{"isOpen":false}},"children":[
      {"name":"levelCountText","kind":"text"},
      {"name":"congratsMsgText","kind":"text"},
      {"name":"claimBtnLevelUp","kind":"button"}]}
  ]})";
}

}  // namespace tarvolo::testing
