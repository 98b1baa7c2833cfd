#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The cash of one trading unit (unit id 0 is the wallet) with the server's
// totals, most of which the main window recomputes from positions and quotes.
struct UnitAssetInfo {
  qint64 unitid = 0;
  QString accountno;
  QString currency;
  double currentCash = 0;
  double wccash = 0;
  double fycash = 0;
  double netIncome = 0;
  double totalValue = 0;
  double totalValuecy = 0;
  double riskRate = 0;
  double totalyk = 0;
  double holdyk = 0;
  double todayyk = 0;
  double realcash = 0;
  double lastdaycash = 0;
  double todayDeposit = 0;
  double todayWithdrawal = 0;
  double wtbzj = 0;
  double frozencash = 0;
  double levelnum = 0;
  double lastdayFrozenCash = 0;
  double totalTransfercash = 0;
  double transfercash = 0;

  // Every key is required: "unitid" an integer, "accountno" and "currency"
  // text, every amount a number (integers widened). Nothing otherwise.
  static std::optional<UnitAssetInfo> fromJson(const QJsonObject& json);
  // Unit 0, no account number, the currency, every amount 0.
  static UnitAssetInfo fromEmpty(const QString& currency);
  OrderedJsonMap toJson() const;

  bool operator==(const UnitAssetInfo&) const = default;
};
