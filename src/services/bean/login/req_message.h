#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the notice query: `state` 0 all, 1 read, 2 unread.
struct ReqMessage {
  qint64 start = 0;
  qint64 size = 0;
  qint64 state = 0;

  OrderedJsonMap toJson() const;
};
