#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the e-mail change.
struct ReqChangeEmail {
  QString mail;
  QString code;

  OrderedJsonMap toJson() const;
};
