#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the securities trade-account login: the account number and the
// MD5 digest of the trade password; the account type is always 3.
struct ReqAccountLogin {
  static constexpr int kSecuritiesAccountType = 3;

  QString account;
  QString pwd;  // digest, never the password itself

  static ReqAccountLogin withPassword(const QString& account, const QString& tradePassword);

  // "type", "account", "pwd".
  OrderedJsonMap toJson() const;
};
