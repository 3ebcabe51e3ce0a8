#pragma once
// What the location check shows and where it leads: the common views and the scene change, as the composition
// root provides them.

#include <functional>
#include <string_view>

#include "client/core/runtime/Time.h"

namespace tarvolo {

class GPSLocationHost {
 public:
  virtual ~GPSLocationHost() = default;

  virtual void setLoadingView(bool on) = 0;
  virtual void showToast(std::string_view message, runtime::Duration duration) = 0;
  // With no button label the notice's button reads "Quit" and quits the app.
  virtual void SetNoticeMessage(std::string_view message, std::string_view buttonLabel = {},
                                std::function<void()> action = {}) = 0;
  virtual void SetOffNoticeMessage() = 0;
  virtual void LoadLoginScene() = 0;
};

}  // namespace tarvolo
