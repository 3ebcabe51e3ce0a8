#include "client/core/text/UtcTimeText.h"

#include <cctype>

namespace tarvolo {
namespace {

// A left-to-right reader over the text that fails softly: every read reports whether it matched.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }
  bool Peek(char c) const { return !AtEnd() && text_[position_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++position_;
    return true;
  }
  bool TakeAnyOf(std::string_view choices, char* taken = nullptr) {
    if (AtEnd() || choices.find(text_[position_]) == std::string_view::npos) return false;
    if (taken) *taken = text_[position_];
    ++position_;
    return true;
  }
  // Exactly `count` decimal digits.
  std::optional<int> Digits(int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
      if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text_[position_]))) return std::nullopt;
      value = value * 10 + (text_[position_++] - '0');
    }
    return value;
  }
  // One or more digits of a decimal fraction, as milliseconds (digits past the third are dropped).
  std::optional<int> FractionMilliseconds() {
    int milliseconds = 0;
    int digits = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
      if (digits < 3) milliseconds = milliseconds * 10 + (text_[position_] - '0');
      ++digits;
      ++position_;
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 3; ++i) milliseconds *= 10;
    return milliseconds;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<std::chrono::minutes> ParseOffset(Cursor& cursor) {
  if (cursor.TakeAnyOf("Zz")) return std::chrono::minutes{0};
  char sign = 0;
  if (!cursor.TakeAnyOf("+-", &sign)) return std::chrono::minutes{0};
  const auto hours = cursor.Digits(2);
  if (!hours || *hours > 23) return std::nullopt;
  int minutes = 0;
  if (!cursor.AtEnd()) {
    cursor.Take(':');
    const auto parsed = cursor.Digits(2);
    if (!parsed || *parsed > 59) return std::nullopt;
    minutes = *parsed;
  }
  const std::chrono::minutes offset{*hours * 60 + minutes};
  return sign == '-' ? -offset : offset;
}

}  // namespace

std::optional<std::chrono::sys_time<std::chrono::milliseconds>> ParseIsoDateTime(std::string_view text) {
  using namespace std::chrono;
  Cursor cursor{Trimmed(text)};

  const auto year = cursor.Digits(4);
  if (!year || !cursor.Take('-')) return std::nullopt;
  const auto month = cursor.Digits(2);
  if (!month || !cursor.Take('-')) return std::nullopt;
  const auto day = cursor.Digits(2);
  if (!day) return std::nullopt;
  const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) return std::nullopt;

  milliseconds timeOfDay{0};
  if (cursor.TakeAnyOf("Tt ")) {
    const auto hour = cursor.Digits(2);
    if (!hour || *hour > 23 || !cursor.Take(':')) return std::nullopt;
    const auto minute = cursor.Digits(2);
    if (!minute || *minute > 59) return std::nullopt;
    int second = 0;
    int millisecond = 0;
    if (cursor.Take(':')) {
      const auto parsed = cursor.Digits(2);
      if (!parsed || *parsed > 59) return std::nullopt;
      second = *parsed;
      if (cursor.TakeAnyOf(".,")) {
        const auto fraction = cursor.FractionMilliseconds();
        if (!fraction) return std::nullopt;
        millisecond = *fraction;
      }
    }
    timeOfDay = hours{*hour} + minutes{*minute} + seconds{second} + milliseconds{millisecond};
  }
  const auto offset = ParseOffset(cursor);
  if (!offset || !cursor.AtEnd()) return std::nullopt;
  return sys_days{date} + timeOfDay - *offset;
}

}  // namespace tarvolo
