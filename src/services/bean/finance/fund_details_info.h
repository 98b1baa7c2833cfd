#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One row of a capital-flow list. Every key is optional, and a member of
// another JSON type than the server promises reads as absent: one odd field
// must not hide the row or the rest of the list.
struct FundDetailsInfo {
  std::optional<qint64> status;
  std::optional<QString> statusStr;
  std::optional<qint64> type;
  std::optional<QString> typestr;
  std::optional<QString> createDate;
  std::optional<QString> currency;
  std::optional<QString> money;  // decimal text
  std::optional<QString> targetAccount;
  std::optional<QString> sourceAccount;
  std::optional<QString> orderNo;
  std::optional<QString> dealNo;
  std::optional<QString> tradeTime;
  std::optional<QString> mark;
  std::optional<QString> stockName;
  std::optional<QString> stockCode;
  std::optional<QString> targetMoney;  // decimal text
  std::optional<qint64> direction;     // 2: money went out
  std::optional<QString> checkdate;
  std::optional<QString> targetCurrency;

  static FundDetailsInfo fromJson(const QJsonObject& json);

  bool operator==(const FundDetailsInfo&) const = default;
};
