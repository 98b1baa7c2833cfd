#pragma once

#include "services/bean/trade/min_change_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Reply of the trading-rules query. "code" and "msg" must be text and "data"
// one rules record; anything else fails the whole reply.
struct RespMinChange {
  QString code;
  MinChangeInfo data;
  QString msg;

  static std::optional<RespMinChange> fromJson(const QJsonObject& json);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};
