#pragma once
// The contact-us form in the common views: opened empty, checked field by field, sent as "contact-us/store"
// under the reply convention, closed on success. The submit button is off while a submission is under way.

#include <memory>

#include "client/core/model/GameManager.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/ui/common/ApiClient.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

class ContactUsPopup {
 public:
  // Binds the form's widgets below `views.root()`; null, with every missing one reported, when any is missing.
  static std::unique_ptr<ContactUsPopup> Create(CommonViews& views, ApiClient& api, const GameManager& manager);
  ContactUsPopup(const ContactUsPopup&) = delete;
  ContactUsPopup& operator=(const ContactUsPopup&) = delete;

  // Empties the three fields and opens the popup.
  void OpenContactUsPopup();

 private:
  ContactUsPopup(CommonViews& views, ApiClient& api, const GameManager& manager)
      : views_(views), api_(api), manager_(manager) {}
  bool Bind();
  void Submit();

  CommonViews& views_;
  ApiClient& api_;
  const GameManager& manager_;
  LeanPopup* contactUsPopup_ = nullptr;
  runtime::InputField* contactUsEmailInputField_ = nullptr;
  runtime::InputField* contactUsSubjectInputField_ = nullptr;
  runtime::InputField* contactUsdescritionInputField_ = nullptr;
  runtime::Button* contactUsSubmitBtn_ = nullptr;
  runtime::Button* contactUsCloseBtn_ = nullptr;
};

}  // namespace tarvolo
