#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the dividend flow query.
struct ReqFundDividendFlow {
  QString dateStart;
  QString dateEnd;

  OrderedJsonMap toJson() const;
};
