#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the algorithmic-trading switch: `status` 1 on, 2 off.
struct ReqAlgoSwitch {
  qint64 status = 0;

  OrderedJsonMap toJson() const;
};
