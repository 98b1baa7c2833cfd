#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of an algorithmic order. "trigger" and "triggerPrice" are null except
// for Trigger orders.
struct ReqAlgoOrder {
  qint64 algoType = 0;
  QString name;
  QString startTime;
  QString endTime;
  qint64 priceType = 0;
  QString price;
  QString num;
  qint64 tradeType = 0;
  std::optional<QString> trigger;
  std::optional<QString> triggerPrice;

  OrderedJsonMap toJson() const;
};
