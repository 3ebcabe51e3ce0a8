/*
 * Registers the Qt environment with GoogleTest from a static initialiser, before any test runs.
 */
#include "tests/client/app/QtTestEnvironment.h"

namespace {

const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new tarvolo::testing::QtGuiEnvironment);

}  // namespace
