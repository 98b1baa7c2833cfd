#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One market of the market table.
struct StockMarketInfo {
  // Any JSON value becomes its text: the number 101 gives "101", a missing
  // id the text "null". The start-up screen keys the market by it.
  QString id;
  QString name;  // required text
  QString code;
  int type = 0;
  int businessType = 0;
  int delayedState = 0;

  static std::optional<StockMarketInfo> fromJson(const QJsonObject& json);
  // "id", "name", "code", "type", "businessType", "delayedState".
  OrderedJsonMap toJson() const;
};
