#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the request that mails one statement.
struct ReqSendBill {
  QString date;

  OrderedJsonMap toJson() const;
};
