#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the login-password change; every text as typed.
struct ReqChangePwd {
  QString oldPwd;
  QString newPwd;
  QString repeatNewPwd;

  OrderedJsonMap toJson() const;
};
