#pragma once
// One QGuiApplication for a whole test binary, on Qt's offscreen platform so no display is needed.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tarvolo::testing {

class QtGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tarvolo_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace tarvolo::testing
