#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the deal summary query.
struct ReqStockOrderHzList {
  QString startTime;
  QString endTime;
  QString codeOrname;

  OrderedJsonMap toJson() const;
};
