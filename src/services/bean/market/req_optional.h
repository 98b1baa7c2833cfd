#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// The one body layout of the three watchlist requests (is in, add, delete):
// only the path differs.
struct ReqOptional {
  int types = 3;
  QString id;  // the security's id as decimal text

  // {"types", "id"}
  OrderedJsonMap toJson() const { return OrderedJsonMap{{QStringLiteral("types"), types}, {QStringLiteral("id"), id}}; }
};
