#pragma once

#include "services/bean/login/register_enum_info.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// The account-opening select lists. The server sends thirteen lists; the
// client keeps the bank list and the country list and drops the others
// after checking their shape.
struct RegisterEnumListInfo {
  QList<RegisterEnumInfo> banktype;
  QList<RegisterEnumInfo> countrytype;

  // The thirteen members read, in the server's order.
  static const QStringList& memberNames();

  // An absent list is empty; nothing when a member has the wrong shape.
  static std::optional<RegisterEnumListInfo> fromJson(const QJsonObject& json);
};
