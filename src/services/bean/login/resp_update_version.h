#pragma once

#include "services/bean/login/update_version_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the version query.
struct RespUpdateVersion {
  std::optional<QString> code;
  std::optional<UpdateVersionInfo> data;
  std::optional<QString> msg;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<RespUpdateVersion> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};
