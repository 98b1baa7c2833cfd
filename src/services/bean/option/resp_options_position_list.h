#pragma once

#include "services/bean/option/options_position_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the option and receipt contract queries. `code` and `msg` are
// required; `count` may be null and is not used; a missing or null `data` is
// an empty list.
struct RespOptionsPositionList {
  QString code;
  std::optional<qint64> count;
  QList<OptionsPositionInfo> data;
  QString msg;

  static std::optional<RespOptionsPositionList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
