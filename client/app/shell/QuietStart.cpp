#include "client/app/shell/QuietStart.h"

#include <QLoggingCategory>
#include <QString>
#include <algorithm>
#include <array>

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcNotices, "tarvolo.notices", QtInfoMsg)

// How each of these notices begins.
constexpr std::array kUnactionable = {
    "QStandardPaths: XDG_RUNTIME_DIR not set",  // no login session (a container, a service); Qt picks a folder
    "PulseAudioService: pa_context_connect() failed",  // no sound server: the audio adapter says the game is silent
};

QtMessageHandler previousHandler = nullptr;

bool IsUnactionable(const QString& message) {
  return std::any_of(kUnactionable.begin(), kUnactionable.end(),
                     [&](const char* start) { return message.startsWith(QLatin1String(start)); });
}

void FilterNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && type != QtCriticalMsg && IsUnactionable(message) && !lcNotices().isDebugEnabled()) return;
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void QuietenStartupNotices() { previousHandler = qInstallMessageHandler(FilterNotice); }

}  // namespace tarvolo::qt
