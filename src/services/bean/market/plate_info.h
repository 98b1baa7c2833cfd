#pragma once

#include "services/bean/market/index_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One plate of the main-index message; its members read as index entries.
struct PlateInfo {
  qint64 id = 0;
  QString code;
  QString name;
  qint64 count = 0;
  QList<IndexInfo> stockInfos;

  static std::optional<PlateInfo> fromJson(const QJsonObject& json);
  // "id", "code", "name", "count", "stockInfos".
  OrderedJsonMap toJson() const;
};
