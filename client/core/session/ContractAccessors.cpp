// The contract's static accessors: each forwards to the client core that runs. Without one, the run state, the
// session data, the configuration and the log do not exist, and reaching them ends the process.

#include <cstdio>
#include <cstdlib>

#include "client/core/session/ClientCore.h"

namespace tarvolo {
namespace {

ClientCore& RunningCore(const char* what) {
  ClientCore* core = ClientCore::Current();
  if (!core) {
    std::fprintf(stderr, "%s used without a running client core\n", what);
    std::abort();
  }
  return *core;
}

}  // namespace

GameManager& GameManager::Instance() { return RunningCore("GameManager").manager(); }

GameData& GameData::Instance() { return RunningCore("GameData").data(); }

ServerManager& ServerManager::serverManager() { return RunningCore("ServerManager").configuration(); }

DiagnosticLog& DiagnosticLog::Instance() { return RunningCore("DiagnosticLog").log(); }

GeneralFunction* GeneralFunction::Instance() {
  ClientCore* core = ClientCore::Current();
  return core ? &core->general() : nullptr;
}

}  // namespace tarvolo

namespace tarvolo::runtime {

Runtime* Runtime::Current() {
  ClientCore* core = ClientCore::Current();
  return core ? &core->runtime() : nullptr;
}

}  // namespace tarvolo::runtime
