#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the deal history query.
struct ReqStockOrderDealList {
  QString startDate;
  QString endDate;
  QString codeOrname;

  OrderedJsonMap toJson() const;
};
