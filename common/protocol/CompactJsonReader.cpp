/*
 * Reads a JSON text in one forward pass, with a single cursor that the methods of Reader share and
 * that never moves back. Value looks at the next byte to choose a method, and lists and objects
 * call Value again for their members, one depth level further down. A false from any method ends
 * the whole read and leaves the cursor and the half-filled output as they are, so a Reader serves
 * for one text and its output counts only on success.
 */
#include "common/protocol/CompactJsonReader.h"

#include "common/protocol/JsonText.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace tarvolo {

namespace {

using Json = nlohmann::ordered_json;

// Up to 18 digits always fit a 64-bit integer; longer numbers are the general parser's.
constexpr std::size_t kMaxDigits = 18;
// Room made in a list or an object at its first member: the wire's hold a few, so most never grow again.
constexpr std::size_t kFewMembers = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<Json> Whole() {
    Json value;
    // Leftover bytes count as failure: in "1 " the integer is read, but the cursor stands at 1 of
    // 2 bytes and nothing comes back.
    if (!Value(value, 1) || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  bool Value(Json& out, int depth) {
    if (at_ >= text_.size()) return false;
    switch (text_[at_]) {
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case '[':
        // The outermost value has depth 1, so 64 lists inside one another pass and the bracket of
        // the 65th is refused.
        return depth <= kMaxJsonDepth && List(out, depth);
      case '{':
        return depth <= kMaxJsonDepth && Object(out, depth);
      case 't':
        return Word("true", out, true);
      case 'f':
        return Word("false", out, false);
      case 'n':
        return Word("null", out, nullptr);
      default:
        return Integer(out);
    }
  }

  bool String(std::string& out) {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    const std::size_t start = ++at_;
    at_ += PlainJsonStringPrefix(text_.substr(at_));
    // The prefix may have stopped at a backslash, a control byte, a non-ASCII byte or the end of
    // the text; only a quote means that the string is complete.
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    out.assign(text_.substr(start, at_ - start));
    ++at_;
    return true;
  }

  bool List(Json& out, int depth) {
    ++at_;
    out = Json::array();
    if (Take(']')) return true;
    auto& list = out.get_ref<Json::array_t&>();
    list.reserve(kFewMembers);
    for (;;) {
      // The new element is filled in place. The reference stays good because the nested read never
      // touches this list, so the list cannot grow meanwhile.
      if (!Value(list.emplace_back(), depth + 1)) return false;
      if (Take(']')) return true;
      if (!Take(',')) return false;
    }
  }

  bool Object(Json& out, int depth) {
    ++at_;
    out = Json::object();
    if (Take('}')) return true;
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(kFewMembers);
    for (;;) {
      std::string key;
      Json member;
      if (!String(key) || !Take(':') || !Value(member, depth + 1)) return false;
      // A repeated key keeps its first place and its last value.
      if (auto found = object.find(key); found != object.end()) {
        found->second = std::move(member);
      } else {
        object.emplace_back(std::move(key), std::move(member));
      }
      if (Take('}')) return true;
      if (!Take(',')) return false;
    }
  }

  template <typename Literal>
  bool Word(std::string_view word, Json& out, Literal value) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    out = value;
    return true;
  }

  // -?(0|[1-9][0-9]*) with no fraction or exponent: unsigned when not negative, as the general parser has it.
  bool Integer(Json& out) {
    const bool negative = Take('-');
    const std::size_t digitsFrom = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    const std::size_t digits = at_ - digitsFrom;
    // Refuses a lone "-" and, since JSON allows no leading zero, "007". The limit of 18 digits
    // also keeps the conversion and the negation below in range, which is why from_chars needs no
    // error check.
    if (digits == 0 || digits > kMaxDigits || (digits > 1 && text_[digitsFrom] == '0')) return false;
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) return false;
    std::uint64_t magnitude = 0;
    std::from_chars(text_.data() + digitsFrom, text_.data() + at_, magnitude);
    if (negative) {
      // "-0" comes out as a signed 0, while "0" is an unsigned one.
      out = -static_cast<std::int64_t>(magnitude);
    } else {
      out = magnitude;
    }
    return true;
  }

  bool Take(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<Json> ReadCompactJson(std::string_view text) { return Reader(text).Whole(); }

}  // namespace tarvolo
