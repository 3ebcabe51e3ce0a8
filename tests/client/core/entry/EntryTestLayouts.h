#pragma once
// Small layouts of the entry screens holding every widget their controllers bind, by the names the shipped
// layouts use, so that the controllers are tested apart from the shipped art and arrangement.

#include <string>

namespace tarvolo::testing {

inline std::string LoginSceneTestLayout() {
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

}  // namespace tarvolo::testing
