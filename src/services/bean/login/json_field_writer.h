#pragma once

#include "utils/common/ordered_json_map.h"

#include <QList>

#include <optional>

// Writing helpers for records: an absent member is written as null, so a
// record always writes the same keys in the same order.
template <class T>
OrderedJsonValue jsonOrNull(const std::optional<T>& value) {
  return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}

// A list of records as a JSON array of their toJson maps.
template <class R>
OrderedJsonValue jsonList(const QList<R>& records) {
  QList<OrderedJsonValue> out;
  out.reserve(records.size());
  for (const R& r : records) out.append(OrderedJsonValue(r.toJson()));
  return OrderedJsonValue(out);
}
