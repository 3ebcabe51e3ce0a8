#include "client/core/ui/common/CommonViews.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/entry/UpdateCheck.h"
#include "client/core/model/ExtentionMethods.h"
#include "client/core/model/Log.h"
#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/ui/common/CommonTimings.h"

namespace tarvolo {
namespace {

using runtime::Duration;
using runtime::TimeKind;

constexpr int kToastWidth = 60;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

std::unique_ptr<CommonViews> CommonViews::Create(CommonViewsPorts ports) {
  std::unique_ptr<CommonViews> views(new CommonViews(std::move(ports)));
  if (!views->Build()) return nullptr;
  return views;
}

CommonViews::CommonViews(CommonViewsPorts ports) : ports_(std::move(ports)) {}

CommonViews::~CommonViews() {
  lifetime_.End();
  if (viewsAlive_.Alive()) views_->Destroy();
}

bool CommonViews::Build() {
  const std::optional<std::string> text = ports_.layouts.Read(kLayoutName);
  if (!text) {
    runtime::ReportFailure(fmt::format("CommonViews: no layout {}", kLayoutName));
    return false;
  }
  runtime::LayoutResult result = runtime::LayoutLoader(ports_.components).LoadText(*text, kLayoutName);
  if (!result.layout) {
    for (const std::string& error : result.errors) runtime::ReportFailure(error);
    return false;
  }
  runtime::Node& persistent = ports_.runtime.stage().PersistentRoot();
  const std::size_t first = persistent.ChildCount();
  result.layout->AttachTo(persistent);
  if (persistent.ChildCount() != first + 1) {
    runtime::ReportFailure(fmt::format("CommonViews: {} must have one top node", kLayoutName));
    while (persistent.ChildCount() > first) persistent.Child(persistent.ChildCount() - 1)->Destroy();
    return false;
  }
  views_ = persistent.Child(first);
  viewsAlive_ = views_->Token();
  if (!Bind(*views_)) return false;
  frameTask_ = ports_.runtime.tasks().EachFrame(
      lifetime_.Token(), [this] { CheckNetwork(); }, runtime::FrameTaskKind::Watches);
  return true;
}

bool CommonViews::Bind(runtime::Node& views) {
  runtime::WidgetBinder binder(views, std::string(kLayoutName));
  loadingView1_ = binder.RequireNode("loadingView1");
  toastView_ = binder.RequireNode("toastView");
  toastGroup_ = binder.Require<runtime::FadeGroup>("toastView");
  toastText_ = binder.Require<runtime::Text>("toastView/toastText");
  networkError_ = binder.RequireNode("networkError");
  maintenanceView_ = binder.RequireNode("maintenanceView");
  maitanceViewMessgaeText_ = binder.Require<runtime::Text>("maitanceViewMessgaeText");
  noticePopupGo_ = binder.RequireNode("noticePopupGo");
  NoticeText_ = binder.Require<runtime::Text>("NoticeText");
  QuitBtn_ = binder.Require<runtime::Button>("QuitBtn");
  QuitBtnText_ = binder.Require<runtime::Text>("QuitBtnText");
  updatePopup_ = binder.RequireNode("updatePopup");
  updateMessageText_ = binder.Require<runtime::Text>("updateMessageText");
  updateBtn_ = binder.Require<runtime::Button>("updateBtn");
  updateCloseBtn_ = binder.Require<runtime::Button>("updateCloseBtn");
  if (!binder.ok()) {
    runtime::ReportFailure(binder.Error());
    return false;
  }
  updateCloseBtn_->onClick.AddListener([this] { updatePopup_->SetActive(false); });
  updateBtn_->onClick.AddListener([this] { ports_.urls.OpenURL(ports_.data.LatestAppVersion.Android.UpdateUrl); });
  return true;
}

void CommonViews::setLoadingView(bool on) {
  if (loadingView1_->ActiveSelf() == on) return;
  LogDetail(std::string("Big Loading ") + TrueFalse(on));
  loadingView1_->SetActive(on);
}

bool CommonViews::IsLoadingViewOn() const { return loadingView1_->ActiveSelf(); }

void CommonViews::SetFixTimeLoadingView(Duration span) {
  setLoadingView(true);
  fixedLoadingTask_.Cancel();
  fixedLoadingTask_ = ports_.runtime.tasks().After(
      lifetime_.Token(), span, [this] { setLoadingView(false); }, TimeKind::Real);
}

void CommonViews::showToast(std::string_view message, Duration hold) {
  runtime::TweenEngine& tweens = ports_.runtime.tweens();
  tweens.CancelAll(*toastView_);
  const std::string wrapped = ExtentionMethods::WrapText(message, kToastWidth);
  toastText_->text = wrapped;
  toastView_->SetActive(true);
  runtime::FadeGroup& group = *toastGroup_;
  tweens.Alpha(group, 1.0F, CommonTimings::kToastFade)
      .SetTimeKind(TimeKind::Real)
      .SetOnComplete([&tweens, &group, hold] {
        tweens.Alpha(group, 0.0F, CommonTimings::kToastFade).SetTimeKind(TimeKind::Real).SetDelay(hold);
      });
  Log("Toast : " + wrapped);
}

void CommonViews::SetNoticeMessage(std::string_view message, std::string_view buttonLabel,
                                   std::function<void()> action) {
  QuitBtn_->onClick.RemoveAllListeners();
  if (action) {
    QuitBtn_->onClick.AddListener(std::move(action));
  } else {
    QuitBtn_->onClick.AddListener([this] {
      if (ports_.exitGame) ports_.exitGame();
    });
  }
  QuitBtnText_->text = buttonLabel.empty() ? std::string("Quit") : std::string(buttonLabel);
  NoticeText_->text = std::string(message);
  noticePopupGo_->SetActive(true);
}

void CommonViews::SetOffNoticeMessage() { noticePopupGo_->SetActive(false); }

void CommonViews::ShowMaitainceView(std::string_view message) {
  maitanceViewMessgaeText_->text = std::string(message);
  maintenanceView_->SetActive(true);
}

void CommonViews::SetUpdatePopup() {
  const UpdateDecision decision = DecideUpdate(ports_.device.AppVersion(), ports_.data.LatestAppVersion.Android);
  if (decision.kind == UpdateDecision::Kind::None) return;
  updateMessageText_->text = decision.message;
  updateCloseBtn_->node().SetActive(decision.kind == UpdateDecision::Kind::Optional);
  updatePopup_->SetActive(true);
}

void CommonViews::CheckNetwork() {
  const bool down = !IsReachable(ports_.device.InternetReachability()) || ports_.manager.socketError;
  if (networkError_->ActiveSelf() != down) networkError_->SetActive(down);
  isNoNetwork_ = down;
}

}  // namespace tarvolo
