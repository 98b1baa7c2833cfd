#pragma once

#include "services/bean/common/rate_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the rate query. Every key is required: "code" and "msg" as text,
// "data" as a list of rates.
struct RespRate {
  QString code;
  QList<RateInfo> data;
  QString msg;

  static std::optional<RespRate> fromJson(const QJsonObject& json);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};
