#pragma once
// The location check shown on the common views, leading on to the login screen through navigation.

#include <functional>
#include <string>
#include <vector>

#include "client/core/entry/GPSLocationHost.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/Navigation.h"

namespace tarvolo {

class ViewsLocationHost final : public GPSLocationHost {
 public:
  // `onLoginRefused` hears why the login screen did not load.
  ViewsLocationHost(CommonViews& views, Navigation& navigation,
                    std::function<void(const std::vector<std::string>& faults)> onLoginRefused)
      : views_(views), navigation_(navigation), onLoginRefused_(std::move(onLoginRefused)) {}

  void setLoadingView(bool on) override { views_.setLoadingView(on); }
  void showToast(std::string_view message, runtime::Duration duration) override { views_.showToast(message, duration); }
  void SetNoticeMessage(std::string_view message, std::string_view buttonLabel, std::function<void()> action) override {
    views_.SetNoticeMessage(message, buttonLabel, std::move(action));
  }
  void SetOffNoticeMessage() override { views_.SetOffNoticeMessage(); }
  void LoadLoginScene() override;

 private:
  CommonViews& views_;
  Navigation& navigation_;
  std::function<void(const std::vector<std::string>& faults)> onLoginRefused_;
};

}  // namespace tarvolo
