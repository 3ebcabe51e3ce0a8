#pragma once
// How a wire record names its fields: one table per record, each entry the JSON key and the member it fills.
// The key is the member's own name, so the table is written with TARVOLO_FIELD(member) only.

#include <cstddef>
#include <string_view>
#include <tuple>

namespace tarvolo {

template <class Record, class Member>
struct Field {
  std::string_view name;
  Member Record::*member;
};

template <class Record>
struct RecordFields;

namespace record_fields_detail {

// Converts to any member's type, so that aggregate initialisation with N of them succeeds exactly when the
// record has at least N members.
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class Record, class... Members>
constexpr std::size_t MemberCount() {
  if constexpr (requires { Record{Members{}..., AnyMember{}}; }) {
    return MemberCount<Record, Members..., AnyMember>();
  } else {
    return sizeof...(Members);
  }
}

}  // namespace record_fields_detail

template <class T>
concept WireRecord = requires {
  RecordFields<T>::name;
  RecordFields<T>::fields;
};

}  // namespace tarvolo

#define TARVOLO_FIELD(member) ::tarvolo::Field{#member, &R::member}

#define TARVOLO_WIRE_RECORD(Record, ...)                        \
  template <>                                                   \
  struct RecordFields<Record> {                                 \
    using R = Record;                                           \
    static constexpr std::string_view name = #Record;           \
    static constexpr auto fields = std::tuple{__VA_ARGS__};     \
    static_assert(::tarvolo::record_fields_detail::MemberCount<Record>() ==                        \
                      std::tuple_size_v<decltype(fields)>,                                           \
                  "every member of " #Record " belongs in its field table");                        \
  }
