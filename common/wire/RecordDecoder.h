#pragma once
// Fills wire records from JSON by their field tables. Keys match field names exactly and case-sensitively; a
// missing key (or null) leaves the field at its default and extra keys are ignored. A value of the wrong kind (a
// string where a number belongs, an object where a list belongs, a number out of the field's range) also leaves
// the default, and is named in one fault line handed back to the caller. Nothing is thrown.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/wire/RecordFields.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// What a decoding had to leave out, one line per value, each naming the place, fit for a log line.
using DecodeFaults = std::vector<std::string>;

namespace record_decoding {

// Where a value sits in the document, as "JoinData.Players[2].Hand"; turned into text only for a log line.
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  std::ptrdiff_t index = -1;

  std::string Text() const;
};

void ReportWrongKind(const Path& where, std::string_view expected, const Json& value, DecodeFaults& faults);
void ReportUnreadableDocument(std::string_view record, std::string_view why, DecodeFaults& faults);

// Each returns false, leaving `out` untouched, when the value is not of the kind.
bool ReadScalar(const Json& value, int& out);
bool ReadScalar(const Json& value, std::int64_t& out);
bool ReadScalar(const Json& value, float& out);
bool ReadScalar(const Json& value, bool& out);
bool ReadScalar(const Json& value, std::string& out);

template <class T>
bool ReadValue(const Json& value, T& out, const Path& where, DecodeFaults& faults);

template <class T>
constexpr std::string_view KindName() {
  if constexpr (std::is_same_v<T, int>) return "int";
  if constexpr (std::is_same_v<T, std::int64_t>) return "long";
  if constexpr (std::is_same_v<T, float>) return "float";
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, std::string>) return "text";
  return "record";
}

template <class T>
bool ReadList(const Json& value, std::vector<T>& out, const Path& where, DecodeFaults& faults) {
  if (!value.is_array()) {
    ReportWrongKind(where, "list", value, faults);
    return false;
  }
  out.clear();
  out.reserve(value.size());
  std::ptrdiff_t index = 0;
  for (const Json& element : value) {
    const Path elementPath{&where, {}, index++};
    T item{};
    // An element of the wrong kind is left out rather than kept as a default that was never sent.
    if (ReadValue(element, item, elementPath, faults)) out.push_back(std::move(item));
  }
  return true;
}

template <WireRecord R>
void ReadFields(const Json& object, R& record, const Path& where, DecodeFaults& faults) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto found = object.find(field.name);
              if (found == object.end() || found->is_null()) return;
              const Path fieldPath{&where, field.name};
              ReadValue(*found, record.*(field.member), fieldPath, faults);
            }(),
            ...);
      },
      RecordFields<R>::fields);
}

template <class T>
bool ReadValue(const Json& value, T& out, const Path& where, DecodeFaults& faults) {
  if constexpr (IsOptional<T>::value) {
    typename T::value_type present{};
    if (!ReadValue(value, present, where, faults)) return false;
    out = std::move(present);
    return true;
  } else if constexpr (IsList<T>::value) {
    return ReadList(value, out, where, faults);
  } else if constexpr (WireRecord<T>) {
    if (!value.is_object()) {
      ReportWrongKind(where, RecordFields<T>::name, value, faults);
      return false;
    }
    ReadFields(value, out, where, faults);
    return true;
  } else {
    if (ReadScalar(value, out)) return true;
    ReportWrongKind(where, KindName<T>(), value, faults);
    return false;
  }
}

}  // namespace record_decoding

// The record a JSON object describes; a value that is no object gives the default record and a fault.
template <WireRecord R>
R DecodeRecord(const Json& object, DecodeFaults& faults) {
  R record{};
  const record_decoding::Path root{nullptr, RecordFields<R>::name};
  record_decoding::ReadValue(object, record, root, faults);
  return record;
}

// The record a JSON text describes; text that is not JSON gives the default record and a fault.
template <WireRecord R>
R DecodeRecordText(std::string_view text, DecodeFaults& faults) {
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    record_decoding::ReportUnreadableDocument(RecordFields<R>::name, "the text is not JSON", faults);
    return R{};
  }
  return DecodeRecord<R>(document, faults);
}

}  // namespace tarvolo
