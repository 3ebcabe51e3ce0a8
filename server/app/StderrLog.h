#pragma once
// Log lines on standard error, each with a UTC time stamp; safe to call from any thread.

#include "server/config/ServerConfig.h"

namespace tarvolo::server {

ServerLog StderrLog();

}  // namespace tarvolo::server
