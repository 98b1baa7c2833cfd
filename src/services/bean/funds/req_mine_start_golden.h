#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of an offline deposit notice.
struct ReqMineStartGolden {
  qint64 bankid = 0;
  qint64 cyn = 0;
  QString money;
  QString files;
  QString targetCurrency;

  OrderedJsonMap toJson() const;
};
