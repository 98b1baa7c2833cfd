#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the area list query: the country id in decimal.
struct ReqCountryCity {
  QString id;

  OrderedJsonMap toJson() const;
};
