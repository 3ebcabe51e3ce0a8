/*
 * Runs the contact-us form. Create hands out a popup only when every widget was found; a click on
 * submit then checks the fields, sends them through the API client and shows the reply's message
 * as a toast. The click listeners and reply callbacks hold a bare pointer to the popup, so it has
 * to live as long as they can still run.
 */
#include "client/core/ui/common/ContactUsPopup.h"

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/ui/common/CommonTimings.h"
#include "client/core/ui/common/EmailAddress.h"
#include "common/wire/APIName.h"

namespace tarvolo {

std::unique_ptr<ContactUsPopup> ContactUsPopup::Create(CommonViews& views, ApiClient& api,
                                                       const GameManager& manager) {
  std::unique_ptr<ContactUsPopup> popup(new ContactUsPopup(views, api, manager));
  if (!popup->Bind()) return nullptr;
  return popup;
}

bool ContactUsPopup::Bind() {
  runtime::WidgetBinder binder(views_.root(), std::string(CommonViews::kLayoutName));
  contactUsPopup_ = binder.Require<LeanPopup>("contactUsPopup");
  contactUsEmailInputField_ = binder.Require<runtime::InputField>("contactUsEmailInputField");
  contactUsSubjectInputField_ = binder.Require<runtime::InputField>("contactUsSubjectInputField");
  contactUsdescritionInputField_ = binder.Require<runtime::InputField>("contactUsdescritionInputField");
  contactUsSubmitBtn_ = binder.Require<runtime::Button>("contactUsSubmitBtn");
  contactUsCloseBtn_ = binder.Require<runtime::Button>("contactUsCloseBtn");
  if (!binder.ok()) {
    runtime::ReportFailure(binder.Error());
    return false;
  }
  // Listeners are added only once the binder has passed, so they never meet a null widget, and a
  // failed bind leaves no listener pointing at a discarded popup.
  contactUsSubmitBtn_->onClick.AddListener([this] { Submit(); });
  contactUsCloseBtn_->onClick.AddListener([this] { contactUsPopup_->Close(); });
  return true;
}

void ContactUsPopup::OpenContactUsPopup() {
  contactUsEmailInputField_->SetText("");
  contactUsSubjectInputField_->SetText("");
  contactUsdescritionInputField_->SetText("");
  contactUsPopup_->Open();
}

void ContactUsPopup::Submit() {
  const std::string& email = contactUsEmailInputField_->text();
  const auto refuse = [this](std::string_view message) { views_.showToast(message, CommonTimings::kServerMessage); };
  // The checks stop at the first bad field, so one toast shows per click: with the email "ab" and
  // an empty subject, only the email message appears.
  if (email.empty()) return refuse("Please enter your email Id.");
  if (!IsValidEmailAddress(email)) return refuse("Please enter valide email id.");
  if (contactUsSubjectInputField_->text().empty()) return refuse("Please enter subject.");
  if (contactUsdescritionInputField_->text().empty()) return refuse("Please enter description.");

  // This comes after the checks, so a refused form keeps its button and can be corrected and sent
  // again.
  contactUsSubmitBtn_->SetInteractable(false);
  Json request = Json::object();
  request["AccessToken"] = manager_.AccessToken();
  request["DeviceId"] = manager_.DeviceId();
  request["Subject"] = contactUsSubjectInputField_->text();
  request["Email"] = email;
  request["Description"] = contactUsdescritionInputField_->text();
  ApiCallOptions options;
  options.onSuccess = [this](const ReplyEnvelope& reply) {
    views_.showToast(reply.Message, CommonTimings::kServerMessage);
    // Closing belongs to success alone; otherwise nothing here closes the form, and the typed text
    // stays for another try.
    contactUsPopup_->Close();
  };
  // Kept out of onSuccess, so that getting the button back does not depend on the submission
  // succeeding.
  options.onEnd = [this] { contactUsSubmitBtn_->SetInteractable(true); };
  api_.CallApi(std::string(APIName::ContactUs), std::move(request), std::move(options));
}

}  // namespace tarvolo
