#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the trading-rules query: the security's id.
struct ReqMinChange {
  qint64 id = 0;

  OrderedJsonMap toJson() const;
};
