#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the phone change; `mobileType` is the area code.
struct ReqPersonChangePhone {
  QString mobile;
  QString mobileType;
  QString code;

  OrderedJsonMap toJson() const;
};
