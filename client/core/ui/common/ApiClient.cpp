#include "client/core/ui/common/ApiClient.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/Log.h"
#include "client/core/ui/common/CommonTimings.h"

namespace tarvolo {
namespace {

constexpr std::string_view kNoInternet = "Please Check Your Internet Connection";

void End(const ApiCallOptions& options) {
  if (options.onEnd) options.onEnd();
}

}  // namespace

void ApiClient::CallApi(std::string apiName, Json request, ApiCallOptions options) {
  Send(std::move(apiName), std::move(request), std::make_shared<ApiCallOptions>(std::move(options)), 0);
}

void ApiClient::Send(std::string apiName, Json request, std::shared_ptr<ApiCallOptions> options, int retries) {
  auto call = WebRequest::Create(ports_.channel, apiName, request, true, false);
  call->Send([this, alive = lifetime_.Token(), apiName = std::move(apiName), request = std::move(request),
              options = std::move(options), retries](WebRequest& reply) {
    if (alive.Alive()) HandleReply(apiName, request, options, retries, reply);
  });
}

void ApiClient::HandleReply(const std::string& apiName, const Json& request,
                            const std::shared_ptr<ApiCallOptions>& options, int retries, WebRequest& reply) {
  CommonViews& views = ports_.views;
  if (options->owner && !options->owner->Alive()) {
    Log(fmt::format("API : {} reply dropped: its screen has closed", apiName));
    return;
  }
  if (reply.isHttpError()) {
    views.showToast(reply.error(), CommonTimings::kServerMessage);
    views.setLoadingView(false);
    End(*options);
    return;
  }
  if (reply.isNetworkError()) {
    Log(reply.error());
    if (reply.error() == ports_.manager.CurelError && retries < kMaxUnknownErrorRetries) {
      Log("Curel Error ");
      const runtime::Duration pause = CommonTimings::kFirstRetryPause * (1 << retries);
      ports_.runtime.tasks().After(
          lifetime_.Token(), pause, [this, apiName, request, options, retries] {
            Send(apiName, request, options, retries + 1);
          },
          runtime::TimeKind::Real);
      return;
    }
    views.showToast(kNoInternet, CommonTimings::kServerMessage);
    views.setLoadingView(false);
    End(*options);
    return;
  }

  const ReplyEnvelope envelope = ReplyEnvelope::Read(reply.responseJson());
  if (envelope.StatusCode == ReplyEnvelope::kSuccess) {
    if (options->onSuccess) options->onSuccess(envelope);
  } else if (options->onStatus && options->onStatus(envelope)) {
    // The caller handled this status itself.
  } else if (envelope.StatusCode == ReplyEnvelope::kUnauthenticated) {
    if (ports_.onUnauthenticated) ports_.onUnauthenticated();
  } else if (envelope.StatusCode == ReplyEnvelope::kInputRejected) {
    if (options->logMessageOn422) Log("Erro Messag " + envelope.Message);
    views.showToast(envelope.Message, CommonTimings::kServerMessage);
    if (options->hideLoadingOn422) views.setLoadingView(false);
  } else {
    views.showToast(envelope.Message, CommonTimings::kServerMessage);
    views.setLoadingView(false);
  }
  End(*options);
}

}  // namespace tarvolo
