#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonTextFieldReader;

// One row of the deal summary: the deals of one security, direction and
// date as the server totals them. The "kept as text" keys hold the text of
// whatever the server sends (a number 12.5 reads "12.5"; missing or null
// reads empty), so a row without an amount shows an empty cell.
struct StockOrderDealHZInfo {
  QString cny;  // currency
  QString code;
  QString commodityid;  // kept as text
  QString marketCode;   // kept as text
  QString date;
  QString money;  // kept as text
  QString name;
  QString num;    // kept as text
  QString price;  // kept as text
  qint64 tradeType = 0;
  QString tradeTypeName;
  double yk = 0;  // sent as text, "0" when missing
  QString innerCode;

  // Nothing when "tradeType", "tradeTypeName" or "innerCode" is missing or
  // null, a text key holds another kind of value, or "yk" is no number.
  static std::optional<StockOrderDealHZInfo> fromJson(const QJsonObject& json);
  // The same, read from the reply's text.
  static std::optional<StockOrderDealHZInfo> fromText(JsonTextFieldReader& in);
  OrderedJsonMap toJson() const;

  // The text form of any JSON value: texts as they are, numbers in their
  // shortest form, flags as "true"/"false"; missing, null, arrays and
  // objects as "".
  static QString anyText(const QJsonValue& value);

  bool operator==(const StockOrderDealHZInfo&) const = default;
};
