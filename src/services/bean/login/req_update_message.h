#pragma once

#include "utils/common/ordered_json_map.h"

#include <QList>

// Body of the notice update: the notices' ids and what to do with them
// (`state` 1 mark read, 2 delete).
struct ReqUpdateMessage {
  static constexpr int kMarkRead = 1;
  static constexpr int kDelete = 2;

  QList<qint64> ids;
  qint64 state = kMarkRead;

  // {"id": the ids joined by "," without spaces, "state": n}
  OrderedJsonMap toJson() const;
};
