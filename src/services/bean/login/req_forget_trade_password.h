#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the trade-password reset. Passwords go as typed; "key" is always
// null; "account" is the stored trade-account number, "mail" the stored
// full e-mail.
struct ReqForgetTradePassword {
  QString code;
  QString passwd;
  QString account;
  QString retPasswd;
  QString mail;

  OrderedJsonMap toJson() const;
};
