#pragma once
// How a handler answers an acknowledged event: with JSON arguments, or with arguments it keeps and answers
// with again and again, written as frame text once.

#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/protocol/JsonText.h"

namespace tarvolo::server {

using Json = nlohmann::ordered_json;

// An argument list and its text as a frame carries it, written once (a list's members comma-separated,
// any other value as the one argument).
class WrittenArguments {
 public:
  explicit WrittenArguments(Json args) : args_(std::move(args)) { AppendJsonMembersText(text_, args_); }
  const Json& Args() const { return args_; }
  const std::string& Text() const { return text_; }

 private:
  Json args_;
  std::string text_;
};

// Answers one acknowledged event; a second answer does nothing. Safe to call from any thread (off the
// event-loop thread the answer is posted to it).
class AckReply {
 public:
  using Answer = std::function<void(const Json& args)>;
  using AnswerWritten = std::function<void(std::string_view argsText)>;

  AckReply() = default;
  // Every answer goes to one function of the JSON arguments (written ones pass their list).
  template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, AckReply> && std::invocable<F&, const Json&>)
  AckReply(F answer) : answer_(std::move(answer)) {}
  // JSON arguments go to the first function, written ones to the second as their text.
  AckReply(Answer answer, AnswerWritten answerWritten)
      : answer_(std::move(answer)), answerWritten_(std::move(answerWritten)) {}

  void operator()(const Json& args) const { answer_(args); }
  void operator()(const WrittenArguments& args) const {
    if (answerWritten_) {
      answerWritten_(args.Text());
    } else {
      answer_(args.Args());
    }
  }
  explicit operator bool() const { return static_cast<bool>(answer_); }

 private:
  Answer answer_;
  AnswerWritten answerWritten_;
};

}  // namespace tarvolo::server
