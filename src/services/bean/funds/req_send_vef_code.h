#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the e-mail verification code request.
struct ReqSendVefCode {
  QString email;
  QString type;

  OrderedJsonMap toJson() const;
};
