#pragma once
// Everything a screen's controller may use, handed to it when its scene loads: the scene's lifetime (the owner
// of its tasks, tweens and subscriptions), the pushed events, the REST client, the socket session, the common
// views, navigation and the session data. Nothing else reaches a screen.

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/session/SocketEvents.h"
#include "client/core/ui/common/ApiClient.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/Navigation.h"
#include "client/core/ui/common/SocketSession.h"

namespace tarvolo {

struct ScreenContext {
  runtime::Runtime& runtime;
  // Alive while the screen's scene is; ends with it.
  runtime::LifetimeToken scene;
  SocketEvents& socketEvents;
  ApiClient& api;
  SocketSession& socket;
  CommonViews& views;
  Navigation& navigation;
  // The session data: the run state with the stored preferences, and the decoded server data.
  GameManager& manager;
  GameData& data;
};

}  // namespace tarvolo
