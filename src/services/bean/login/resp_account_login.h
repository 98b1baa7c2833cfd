#pragma once

#include "services/bean/login/account_login_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the trade-account login and of the login authorisation.
struct RespAccountLogin {
  std::optional<QString> code;
  std::optional<QString> msg;
  std::optional<AccountLoginInfo> data;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<RespAccountLogin> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};
