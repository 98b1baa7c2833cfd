#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The version query's answer; every member has a default.
struct UpdateVersionInfo {
  QString hasNewVersion;
  QString forceUpdate;
  QString versionName;
  qint64 versionNo = 0;
  QString url;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<UpdateVersionInfo> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};
