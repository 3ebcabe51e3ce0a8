// One QGuiApplication for the binary, on the offscreen platform with the basic render loop (the threaded one
// has hung under software GL there).
#include <QtGlobal>

#include "tests/client/app/QtTestEnvironment.h"

namespace {

class OffscreenQuickEnvironment : public tarvolo::testing::QtGuiEnvironment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
    QtGuiEnvironment::SetUp();
  }
};

const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new OffscreenQuickEnvironment);

}  // namespace
