#pragma once
// Writes wire records as JSON by their field tables: one member per field, in the table's order, which is the
// order the wire states. A list becomes an array and a nested record an object; a field held as std::optional is
// left out while it holds nothing. Every field is written, defaults included, so a reader sees the whole record.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "common/wire/RecordFields.h"
#include "common/wire/WireJson.h"

namespace tarvolo {
namespace record_encoding {

Json WriteScalar(int value);
Json WriteScalar(std::int64_t value);
// The float's shortest decimal text, so that 0.1f travels as 0.1 and reads back as the same float.
Json WriteScalar(float value);
Json WriteScalar(bool value);
Json WriteScalar(const std::string& value);

template <class T>
Json WriteValue(const T& value);

template <WireRecord R>
void WriteFields(const R& record, Json& object) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto& value = record.*(field.member);
              if constexpr (IsOptional<std::remove_cvref_t<decltype(value)>>::value) {
                if (value) object[std::string(field.name)] = WriteValue(*value);
              } else {
                object[std::string(field.name)] = WriteValue(value);
              }
            }(),
            ...);
      },
      RecordFields<R>::fields);
}

template <class T>
Json WriteValue(const T& value) {
  if constexpr (IsList<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(WriteValue(element));
    return array;
  } else if constexpr (WireRecord<T>) {
    Json object = Json::object();
    WriteFields(value, object);
    return object;
  } else {
    return WriteScalar(value);
  }
}

}  // namespace record_encoding

// The JSON object of a record, its keys in the order of the record's field table.
template <WireRecord R>
Json EncodeRecord(const R& record) {
  return record_encoding::WriteValue(record);
}

// Appends a record's fields to an object that already holds members, for a message that carries a record and
// more; a key the object already has takes the record's value in its place.
template <WireRecord R>
void EncodeFieldsInto(const R& record, Json& object) {
  record_encoding::WriteFields(record, object);
}

}  // namespace tarvolo
