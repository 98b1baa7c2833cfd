/*
 * Holds the withdrawal fields; numbers start at 0, texts start empty.
 */
#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of a withdrawal.
struct ReqWithDrop {
  double money = 0;
  QString accountNo;
  qint64 bankId = 0;
  QString currency;

  OrderedJsonMap toJson() const;
};
