#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the trade-password change; the three texts as typed and the
// securities trade account's number.
struct ReqChangeTradePwd {
  QString oldPwd;
  QString newPwd;
  QString repeatNewPwd;
  QString accountNo;

  OrderedJsonMap toJson() const;
};
