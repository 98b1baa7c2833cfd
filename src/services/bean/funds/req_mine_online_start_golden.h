#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of an online deposit order.
struct ReqMineOnlineStartGolden {
  QString protoval;
  QString source;
  QString money;
  qint64 ordertype = 0;

  OrderedJsonMap toJson() const;
};
