#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One stock position of the securities trade account.
struct StockPositionInfo {
  QString no;
  QString contractNo;
  QString contractName;
  qint64 openType = 0;  // 1 long, anything else short
  QString openTypeStr;
  double currentPrice = 0;
  double rangeNum = 0;
  double num = 0;
  QString currency;
  double avgPrice = 0;
  qint64 holdCount = 0;
  double holdYk = 0;
  qint64 availableCount = 0;
  QString marketCode;
  double totalValue = 0;
  qint64 stockId = 0;
  qint64 type = 0;  // 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen
  QString innerCode;
  double hkdTotalValue = 0;
  qint64 stockType = 0;
  double marginRate = 0;
  QString name;
  qint64 beginCount = 0;  // read, never written back
  double lastprice = 0;
  double todaybuyvalue = 0;

  // Computed by the main window; no key carries them.
  double todayYk = 0;
  double ykRatio = 0;
  double hkdValue = 0;
  bool selected = false;

  // Nothing when a required key is missing or null, or a key holds a value
  // of another kind. Optional amounts and counts read 0, "name" empty.
  static std::optional<StockPositionInfo> fromJson(const QJsonObject& json);
  // Every key but "beginCount", with the current values.
  OrderedJsonMap toJson() const;

  bool operator==(const StockPositionInfo&) const = default;
};
