#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>

#include <optional>

// A reply record that no caller reads a field of yet: it keeps the map it was
// built from and gives it back unchanged. A subsystem that needs fields adds
// them to its record; the map stays available for the rest.
//
//   struct RespSomething : JsonMapHolder<RespSomething> {};
template <class Record>
struct JsonMapHolder {
  QJsonObject json;

  static std::optional<Record> fromJson(const QJsonObject& object) {
    Record record;
    record.json = object;
    return record;
  }
  // The same map, its keys in the order it was read in.
  OrderedJsonMap toJson() const { return OrderedJsonMap::fromJsonObject(json); }

  bool operator==(const JsonMapHolder& other) const { return json == other.json; }
};
