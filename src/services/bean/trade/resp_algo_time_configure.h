#pragma once

#include "services/bean/trade/algo_time_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Reply of the algorithmic-order configuration query. "data" must be an
// object; "code" and "msg" are optional texts. A member of another type fails
// the whole reply, and the caller keeps the configuration it had.
struct RespAlgoTimeConfigure {
  std::optional<QString> code;
  std::optional<QString> msg;
  AlgoTimeInfo data;

  static std::optional<RespAlgoTimeConfigure> fromJson(const QJsonObject& json);
  // "code", "msg", "data".
  OrderedJsonMap toJson() const;
};
