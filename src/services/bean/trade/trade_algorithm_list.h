#pragma once

#include "services/bean/trade/trade_algorithm_detail.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the algorithmic order query.
struct TradeAlgorithmList {
  QString code;
  QList<TradeAlgorithmDetail> data;
  QString msg;

  // Nothing when "data" is missing, not a list, or holds a broken order.
  static std::optional<TradeAlgorithmList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
