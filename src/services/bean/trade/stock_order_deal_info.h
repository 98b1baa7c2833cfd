#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonTextFieldReader;

// One deal (a fill of one of the user's stock orders) of the deal history.
struct StockOrderDealInfo {
  qint64 dealNo = 0;
  QString contractNo;
  qint64 tradeFlag = 0;
  QString tradeFlagStr;
  qint64 tradeNums = 0;
  double sxf = 0;  // fee
  double tradePrice = 0;
  double yk = 0;  // profit or loss of the deal
  QString tradeTime;
  QString contractName;
  QString currency;
  QString marketCode;
  qint64 marketType = 0;
  qint64 stockId = 0;
  QString innerCode;
  QString name;  // operator

  // Nothing when a key other than "name" is missing or null, or any key
  // holds a value of another kind.
  static std::optional<StockOrderDealInfo> fromJson(const QJsonObject& json);
  // The same, read from the reply's text.
  static std::optional<StockOrderDealInfo> fromText(JsonTextFieldReader& in);
  OrderedJsonMap toJson() const;

  bool operator==(const StockOrderDealInfo&) const = default;
};
