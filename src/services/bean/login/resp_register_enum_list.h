#pragma once

#include "services/bean/login/register_enum_list_info.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Reply of the account-opening select lists. The lists sit one level down:
// the reply's "data" object holds them under its own "data" member.
struct RespRegisterEnumList {
  std::optional<QString> msg;
  std::optional<RegisterEnumListInfo> data;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<RespRegisterEnumList> fromJson(const QJsonObject& json);
};
