#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One index (or plate member) of the main-index message.
struct IndexInfo {
  QString code;  // inner code
  double lastPrice = 0;
  double changeValue = 0;
  double changeRate = 0;  // percent
  std::optional<QString> topStock;

  static std::optional<IndexInfo> fromJson(const QJsonObject& json);
  // "code", "lastPrice", "changeValue", "changeRate", "topStock".
  OrderedJsonMap toJson() const;
};
