#pragma once
// The views every screen shares, kept across scenes: the loading view, the toast, the notice, maintenance and
// update views, and the network-error view, which follows the internet and the socket every frame. They come
// from the persistent layout "CommonViews"; the contact-us popup lives in the same layout.

#include <functional>
#include <memory>
#include <string_view>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/UrlOpener.h"
#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/Time.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo {

struct CommonViewsPorts {
  runtime::Runtime& runtime;
  // Holds the "CommonViews" layout; popups in it need the popup components registered.
  runtime::LayoutSource& layouts;
  const runtime::ComponentRegistry* components;
  const DeviceFacts& device;
  UrlOpener& urls;
  const GameManager& manager;
  const GameData& data;
  // What the notice button does when its caller gives no action: quit the game.
  std::function<void()> exitGame;
};

class CommonViews {
 public:
  static constexpr std::string_view kLayoutName = "CommonViews";

  // The views on the stage; null, with every fault reported, when the layout is missing or faulty.
  static std::unique_ptr<CommonViews> Create(CommonViewsPorts ports);
  // Takes the views off the stage.
  ~CommonViews();
  CommonViews(const CommonViews&) = delete;
  CommonViews& operator=(const CommonViews&) = delete;

  // Does nothing when the view is in that state already, so calls do not nest.
  void setLoadingView(bool on);
  bool IsLoadingViewOn() const;
  // Loading view on, then off after `span` of real time.
  void SetFixTimeLoadingView(runtime::Duration span);
  // The message wrapped at 60 characters, faded in, held for `hold` and faded out, in real time; a new toast
  // replaces the one showing.
  void showToast(std::string_view message, runtime::Duration hold);
  // The notice with its button: `action`, or quitting the game, under `buttonLabel`, or "Quit". It stays until
  // SetOffNoticeMessage.
  void SetNoticeMessage(std::string_view message, std::string_view buttonLabel = {}, std::function<void()> action = {});
  void SetOffNoticeMessage();
  // The maintenance view with its message; it has no button and stays.
  void ShowMaitainceView(std::string_view message);
  // The update prompt after the settings reply: forced below the minimum version, closable below the latest.
  void SetUpdatePopup();

  // Whether the network-error view shows (no internet, or a socket error).
  bool isNoNetwork() const { return isNoNetwork_; }
  // The top node of the layout, where the contact-us popup binds its widgets.
  runtime::Node& root() { return *views_; }

 private:
  explicit CommonViews(CommonViewsPorts ports);
  bool Build();
  bool Bind(runtime::Node& views);
  void CheckNetwork();

  CommonViewsPorts ports_;
  runtime::Lifetime lifetime_;
  runtime::Node* views_ = nullptr;
  runtime::LifetimeToken viewsAlive_;
  runtime::TaskHandle fixedLoadingTask_;
  runtime::TaskHandle frameTask_;
  bool isNoNetwork_ = false;

  runtime::Node* loadingView1_ = nullptr;
  runtime::Node* toastView_ = nullptr;
  runtime::FadeGroup* toastGroup_ = nullptr;
  runtime::Text* toastText_ = nullptr;
  runtime::Node* networkError_ = nullptr;
  runtime::Node* maintenanceView_ = nullptr;
  runtime::Text* maitanceViewMessgaeText_ = nullptr;
  runtime::Node* noticePopupGo_ = nullptr;
  runtime::Text* NoticeText_ = nullptr;
  runtime::Button* QuitBtn_ = nullptr;
  runtime::Text* QuitBtnText_ = nullptr;
  runtime::Node* updatePopup_ = nullptr;
  runtime::Text* updateMessageText_ = nullptr;
  runtime::Button* updateBtn_ = nullptr;
  runtime::Button* updateCloseBtn_ = nullptr;
};

}  // namespace tarvolo
