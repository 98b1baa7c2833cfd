#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the request that revokes the automatic trade-account login: the
// MD5 digest of the trade password.
struct ReqRevokeLoginAuthorization {
  QString pwd;  // digest, never the password itself

  static ReqRevokeLoginAuthorization withPassword(const QString& tradePassword);

  // {"pwd": digest}
  OrderedJsonMap toJson() const;
};
