#pragma once

#include "services/bean/option/option_exercise_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One option or receipt contract. Every member may be absent or null: a
// number is then empty, a text a null QString (shown as ""), except the
// texts `canNominalPrincipal`, `lastPrice` and `optionStyleStr`, which read
// "". A number may be integral or real. A member of another JSON type fails
// the whole record. `price` is replaced by live quotes on the client.
struct OptionsPositionInfo {
  std::optional<double> id;
  std::optional<double> marketId;
  std::optional<qint64> marketType;
  QString contractNo;
  QString buySelldirection;
  std::optional<double> mType;
  QString principal;
  QString principalCny;
  QString canNominalPrincipal;
  QString canNominalPrice;
  std::optional<double> isCanNominal;
  QString optionFeeCurrency;
  QString settlePriceCurrency;
  QString feeRate;
  std::optional<double> openPrice;
  std::optional<double> price;
  QString innerCode;
  QString commodity;
  QString code;
  QString dueDate;
  QString canNominalDate;
  QString structStr;
  QString cny;
  QString timeLimit;
  QString tradeDate;
  QString optionFee;
  QString optionRate;
  std::optional<double> stopType;
  QString stopTypeStr;
  QString stopDate;
  QString settleMoney;
  QString file1;
  QString file2;
  std::optional<double> status;
  QString statusStr;
  QString ykmoney;
  QString lastPrice;
  QList<OptionExerciseInfo> optionexerciseList;
  // The exercise under review; its `id` is 0 when there is none.
  OptionExerciseInfo checkOptionexerciseList;
  QString accountCurrency;
  QString proftRate;
  QString optionStyleStr;

  // The contract id as the detail query sends it (its integer in decimal),
  // "" when absent.
  QString idText() const;
  // `status` as an integer, 2 (in force) when absent.
  qint64 statusOr2() const;
  bool canExercise() const { return isCanNominal == 1.0; }

  static std::optional<OptionsPositionInfo> fromJson(const QJsonObject& json);
  // Every key, absent members as null.
  OrderedJsonMap toJson() const;
};
