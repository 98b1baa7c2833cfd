#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the login-password reset. Passwords go as typed; "key" is always
// null.
struct ReqForgetEmailPassword {
  QString code;
  QString passwd;
  QString retPasswd;
  QString email;

  OrderedJsonMap toJson() const;
};
