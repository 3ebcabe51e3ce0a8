/*
 * Holds each request with its completion until the test answers it, so nothing completes inside
 * Post. The answer helpers build a completion and pass it to Answer, which takes the oldest open
 * call; for another order, a test can reach into the calls list. Answered calls stay listed.
 */
#pragma once
// An HTTP client for tests: it records every POST, and the test answers them in any order.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "client/core/platform/HttpPort.h"

namespace tarvolo {

class FakeHttp final : public HttpPort {
 public:
  struct Call {
    HttpPost request;
    Completion done;
    bool answered = false;
  };

  void Post(HttpPost request, Completion done) override { calls.push_back(Call{std::move(request), std::move(done)}); }

  // Answers the oldest call not answered yet; false when there is none.
  bool Answer(const HttpCompletion& completion) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].answered) continue;
      // Marked before the handler runs, so a nested Answer moves on to the next call. The handler
      // is copied out because it may Post again, and growing the vector would move the stored one
      // while it runs.
      calls[i].answered = true;
      Completion done = calls[i].done;
      done(completion);
      return true;
    }
    return false;
  }
  // Status 404 sets isHttpError and the error "HTTP/1.1 404"; 200 leaves both unset.
  bool AnswerBody(std::string body, long status = 200) {
    HttpCompletion completion;
    completion.responseCode = status;
    completion.isHttpError = status >= 400;
    if (completion.isHttpError) completion.error = "HTTP/1.1 " + std::to_string(status);
    // With nothing pending, FirstPending returns calls.size(), which is no valid index, hence the
    // check.
    completion.uploadedBytes = Pending() ? calls[FirstPending()].request.body.size() : 0;
    completion.downloadedBytes = body.size();
    completion.body = std::move(body);
    return Answer(completion);
  }
  bool AnswerNetworkError(std::string error) {
    HttpCompletion completion;
    completion.isNetworkError = true;
    completion.error = std::move(error);
    return Answer(completion);
  }

  std::size_t Pending() const {
    std::size_t count = 0;
    for (const auto& call : calls) count += call.answered ? 0 : 1;
    return count;
  }
  // The newest request, answered or not; at least one POST must have been made.
  const HttpPost& Last() const { return calls.back().request; }

  std::vector<Call> calls;

 private:
  std::size_t FirstPending() const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (!calls[i].answered) return i;
    }
    return calls.size();
  }
};

}  // namespace tarvolo
