#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One option order of the order list. Every member may be null or absent:
// integers then stay unset and texts empty. `orderPrice` and `frozenFee`
// take any JSON value as its text. A member of another JSON type makes the
// record unreadable.
struct UnderlyingOrderInfo {
  std::optional<qint64> id;
  std::optional<qint64> uids;
  QString orderNo;
  std::optional<qint64> orderType;  // 1 open order, anything else exercise
  QString principal;
  std::optional<qint64> priceType;
  QString orderPrice;
  QString orderTime;
  QString createDate;
  std::optional<qint64> inquiryUid;
  QString frozenFee;
  std::optional<qint64> optionUid;
  std::optional<qint64> orderState;
  std::optional<qint64> changeState;
  std::optional<qint64> stockId;
  std::optional<qint64> inquiryItemUid;
  std::optional<qint64> userId;
  QString orderStateStr;
  QString optionRate;
  QString exerciseDate;
  QString orderTypeStr;
  QString stockName;
  QString stockCode;
  QString statusStr;
  QString cny;
  QString accountCurrency;
  QString principalDeal;
  QString orderPriceDeal;
  qint64 canUpdate = 0;
  QString contractNo;

  // Revocable and modifiable: state 3 with `canUpdate` 1.
  bool changeable() const { return orderState == 3 && canUpdate == 1; }
  bool isOpenOrder() const { return orderType == 1; }

  static std::optional<UnderlyingOrderInfo> fromJson(const QJsonObject& json);
  // Any JSON value as the text the order records keep: "" for null or absent.
  static QString anyValueText(const QJsonValue& value);
};
