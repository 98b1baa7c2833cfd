#pragma once

#include "utils/common/ordered_json_map.h"

#include <QList>

#include <optional>

// Writers shared by the market records' toJson.

// A list of records as a JSON array of their toJson maps.
template <class R>
OrderedJsonValue marketJsonList(const QList<R>& records) {
  QList<OrderedJsonValue> out;
  out.reserve(records.size());
  for (const R& r : records) out.append(OrderedJsonValue(r.toJson()));
  return OrderedJsonValue(out);
}

template <class T>
OrderedJsonValue marketJsonOrNull(const std::optional<T>& value) {
  return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}
