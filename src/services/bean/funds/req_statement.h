#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the statement list query.
struct ReqStatement {
  QString startDate;
  QString endDate;

  OrderedJsonMap toJson() const;
};
