#pragma once
// How a wire record names its fields: one table per record, each entry the JSON key and the member it fills,
// in the order the wire states them. The key is the member's own name, so the table is written with
// TARVOLO_FIELD(member) only. A member is a whole number (int, std::int64_t), a float, a bool, a text, another
// record, a std::vector of any of these, or a std::optional of any of these for a key that is sometimes absent.

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace tarvolo {

template <class Record, class Member>
struct Field {
  std::string_view name;
  Member Record::*member;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class Record, class Member>
Field(std::string_view, Member Record::*) -> Field<Record, Member>;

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

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Two records are equal when every field of their table is; the table holds every member.
template <WireRecord R>
bool operator==(const R& left, const R& right) {
  return std::apply([&](const auto&... field) { return ((left.*(field.member) == right.*(field.member)) && ...); },
                    RecordFields<R>::fields);
}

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
