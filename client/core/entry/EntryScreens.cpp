/*
 * Connects the way in: it registers factories for the splash and login screens, builds the
 * location check and owns the session login. The splash receives a callback that starts the
 * location check, whose host in turn reports a login screen that would not load back to this
 * object.
 */
#include "client/core/entry/EntryScreens.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "client/core/entry/BanCheckRequest.h"
#include "client/core/entry/LoginScene.h"
#include "client/core/entry/OtpManager.h"
#include "client/core/entry/SplashScreenManager.h"
#include "client/core/model/Log.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {

// ports_ must stay the first member, since the session login and the location host are built from
// it after the argument has been moved away. The callbacks registered here capture this object, so
// it has to outlive their use.
EntryRun::EntryRun(EntryRunPorts ports)
    : ports_(std::move(ports)),
      sessionLogin_(SessionLoginPorts{ports_.views, ports_.navigation, ports_.socket, ports_.logout, ports_.manager,
                                      ports_.data, ports_.refreshHome}),
      locationHost_(ports_.views, ports_.navigation,
                    [this](const std::vector<std::string>& faults) { OnLoginSceneRefused(faults); }) {
  // Both ports are needed; with either one null, locationCheck_ stays null and StartLocationCheck
  // shows a notice instead.
  if (ports_.location && ports_.permissions) {
    locationCheck_ = std::make_unique<GPSLocation>(GPSLocationPorts{ports_.runtime.tasks(), *ports_.location,
                                                                    *ports_.permissions, locationHost_,
                                                                    BanCheckOverApi(ports_.api)});
  }
  ports_.screens.Register(
      EnumName(Scene::SplashScene),
      [this](const ScreenContext& context, runtime::WidgetBinder& widgets) -> std::unique_ptr<Screen> {
        return std::make_unique<SplashScreenManager>(context, widgets, [this] { StartLocationCheck(); });
      });
  ports_.screens.Register(
      EnumName(Scene::LoginScene),
      [this](const ScreenContext& context, runtime::WidgetBinder& widgets) -> std::unique_ptr<Screen> {
        return std::make_unique<LoginScene>(
            context, widgets,
            LoginSceneServices{ports_.general, ports_.permissions, ports_.draw, ports_.analytics,
                               ports_.smsRetriever});
      });
  if (ports_.smsRetriever) AppHashGenerator::Start(*ports_.smsRetriever);
}

void EntryRun::StartLocationCheck() {
  if (!locationCheck_) {
    Log("No location service on this platform: the location check cannot pass", LogColor::Red);
    ports_.views.SetNoticeMessage(GPSLocation::kUnableNotice);
    return;
  }
  locationCheck_->RequestLocationPermission();
}

void EntryRun::OnLoginSceneRefused(const std::vector<std::string>& faults) {
  // The splash handles the faults itself while it is the current screen; otherwise they are only
  // logged.
  if (auto* splash = ports_.screens.Current<SplashScreenManager>()) {
    splash->OnLoginSceneRefused(faults);
    return;
  }
  Log(fmt::format("The login screen did not load: {}", fmt::join(faults, "; ")), LogColor::Red);
}

}  // namespace tarvolo
