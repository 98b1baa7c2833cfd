#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One option order in full, with the limits for changing it. Every member
// may be null or absent: integers then stay unset and texts empty.
// `orderPrice` and `frozenFee` take any JSON value as its text. A member of
// another JSON type makes the record unreadable.
struct UnderlyingDetail {
  std::optional<qint64> id;
  std::optional<qint64> uids;
  QString orderNo;
  std::optional<qint64> orderType;  // 1 open order, anything else exercise
  QString principal;
  std::optional<qint64> priceType;  // 1 limit, 2 average, 3 market
  QString orderPrice;
  QString orderTime;
  QString createDate;
  std::optional<qint64> inquiryUid;
  QString frozenFee;
  std::optional<qint64> optionUid;  // the contract of an exercise order
  std::optional<qint64> orderState;
  std::optional<qint64> changeState;
  std::optional<qint64> stockId;
  std::optional<qint64> inquiryItemUid;
  std::optional<qint64> userId;
  QString structs;
  QString timeLimit;
  std::optional<qint64> optionStyle;
  std::optional<qint64> optionCate;
  QString priceTypeStr;
  QString principalDeal;
  QString principalEn;
  QString orderPriceDeal;
  QString optionStyleStr;
  QString optionCateStr;
  QString orderStateStr;
  QString optionRate;
  QString exerciseDate;
  QString orderTypeStr;
  QString stockName;
  QString stockCode;
  std::optional<qint64> marketType;
  QString cny;
  QString ykMoney;
  QString principalAppleEn;
  QString principalAppleXq;
  std::optional<qint64> canUpdate;
  QString accountCurrency;
  QString innerCode;

  bool changeable() const { return orderState == 3 && canUpdate == 1; }
  bool isOpenOrder() const { return orderType == 1; }

  static std::optional<UnderlyingDetail> fromJson(const QJsonObject& json);
};
