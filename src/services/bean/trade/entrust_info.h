#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One stock order of the securities trade account, as the order query
// answers it (the open-orders list and the order records).
struct EntrustInfo {
  // Status codes of orders still working, which a cancel may take back.
  static bool isCancelableStatus(const QString& status);
  // The local status of a row whose cancel is on its way.
  static constexpr char kCancelPendingStatus[] = "999";

  qint64 userId = 0;
  qint64 orderNo = 0;
  QString contractNo;
  qint64 tradeFlag = 0;
  QString tradeFlagStr;
  qint64 priceType = 0;
  double orderPrice = 0;
  double avgPrice = 0;
  qint64 orderAmount = 0;
  qint64 dealAmount = 0;
  QString orderDate;
  QString contractName;
  QString currency;
  QString status;  // "1"-"4", "6" working; "7" filled; "8", "9" cancelled
  QString statusStr;
  qint64 type = 0;
  QString typeStr;
  qint64 marketType = 0;
  qint64 stockId = 0;
  QString marketCode;
  QString innerCode;
  QString dModifyTime;
  qint64 businessType = 0;
  QString name;  // operator

  // The row's check box; no key carries it.
  bool checked = false;

  bool cancelPending() const { return status == QLatin1String(kCancelPendingStatus); }

  // Nothing when a required key is missing or null or a key holds a value of
  // another kind; "orderPrice" and "avgPrice" read 0, "name" empty.
  static std::optional<EntrustInfo> fromJson(const QJsonObject& json);
  // The 24 keys with the current values (a pending cancel's local status too).
  OrderedJsonMap toJson() const;

  bool operator==(const EntrustInfo&) const = default;
};
