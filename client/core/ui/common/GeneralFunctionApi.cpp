// REST calls under the reply convention every caller shares.

#include <fmt/format.h>

#include <utility>

#include "client/core/model/GameManager.h"
#include "client/core/model/Log.h"
#include "client/core/net/WebRequest.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

// Sends a REST request and takes its reply through one fixed chain: closed screen, HTTP error,
// network error, then the status inside the reply. A retry goes back to the send step with the
// same shared options and a higher count. A call that reaches its end runs onEnd once; a reply
// whose screen has closed runs no callback.
constexpr std::string_view kNoInternet = "Please Check Your Internet Connection";
constexpr std::string_view kUnauthenticated = "Unauthenticated request";

}  // namespace

// The options move into shared ownership here, so that a first send and its later retries use the
// same callbacks.
void GeneralFunction::CallApi(std::string apiName, Json request, ApiCallOptions options) {
  SendApi(std::move(apiName), std::move(request), std::make_shared<ApiCallOptions>(std::move(options)), 0);
}

void GeneralFunction::SendApi(std::string apiName, Json request, std::shared_ptr<ApiCallOptions> options, int retries) {
  // Create gets the name and request before the next statement moves them into the reply callback;
  // merging the two steps could pass on emptied values.
  auto call = WebRequest::Create(ports_.http, ports_.runtime.clock(), apiName, request, true, false);
  call->Send([this, alive = lifetime_.Token(), apiName = std::move(apiName), request = std::move(request),
              options = std::move(options), retries](WebRequest& reply) {
    if (alive.Alive()) HandleApiReply(apiName, request, options, retries, reply);
  });
}

void GeneralFunction::HandleApiReply(const std::string& apiName, const Json& request,
                                     const std::shared_ptr<ApiCallOptions>& options, int retries, WebRequest& reply) {
  // This check comes first because the callbacks may refer to the closed screen. Toast, loading
  // view and onEnd are skipped too.
  if (options->owner && !options->owner->Alive()) {
    Log(fmt::format("API : {} reply dropped: its screen has closed", apiName));
    return;
  }
  if (reply.isHttpError()) {
    showToast(reply.error(), kServerMessageSeconds);
    setLoadingView(false);
    EndApiCall(options);
    return;
  }
  if (reply.isNetworkError()) {
    Log(reply.error());
    // The count starts at 0, so a limit of 3 would allow four sends in all. Until the last one
    // fails, the user sees no toast and onEnd waits.
    if (reply.error() == GameManager::Instance().CurelError && retries < kMaxUnknownErrorRetries) {
      Log("Curel Error ");
      // The pause doubles with each retry: one, two, then four times kFirstRetryPause for retries
      // 0, 1 and 2.
      const runtime::Duration pause = kFirstRetryPause * (1 << retries);
      ports_.runtime.tasks().After(
          lifetime_.Token(), pause,
          [this, apiName, request, options, retries] { SendApi(apiName, request, options, retries + 1); },
          runtime::TimeKind::Real);
      return;
    }
    showToast(kNoInternet, kServerMessageSeconds);
    setLoadingView(false);
    EndApiCall(options);
    return;
  }

  const ReplyEnvelope envelope = ReplyEnvelope::Read(reply.responseJson());
  if (envelope.StatusCode == ReplyEnvelope::kSuccess) {
    // Success leaves the loading view as it is; hiding it is up to the caller.
    if (options->onSuccess) options->onSuccess(envelope);
  } else if (options->onStatus && options->onStatus(envelope)) {
    // The caller handled this status itself.
  } else if (envelope.StatusCode == ReplyEnvelope::kUnauthenticated) {
    ShowUnauthenticated();
  } else if (envelope.StatusCode == ReplyEnvelope::kInputRejected) {
    if (options->logMessageOn422) Log("Erro Messag " + envelope.Message);
    showToast(envelope.Message, kServerMessageSeconds);
    if (options->hideLoadingOn422) setLoadingView(false);
  } else {
    showToast(envelope.Message, kServerMessageSeconds);
    setLoadingView(false);
  }
  EndApiCall(options);
}

void GeneralFunction::EndApiCall(const std::shared_ptr<ApiCallOptions>& options) {
  if (options->onEnd) options->onEnd();
}

void GeneralFunction::ShowUnauthenticated() {
  showToast(kUnauthenticated, kServerMessageSeconds);
  ResetUserData();
  setLoadingView(false);
  LoadSceneByName(EnumName(Scene::LoginScene));
}

}  // namespace tarvolo
