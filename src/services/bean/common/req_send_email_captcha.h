#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the e-mail code request.
struct ReqSendEmailCaptcha {
  QString email;

  // {"email": …}
  OrderedJsonMap toJson() const { return OrderedJsonMap{{QStringLiteral("email"), email}}; }
};
