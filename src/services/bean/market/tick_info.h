#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One entry of the GetTick snapshot reply. Members are named after their
// JSON keys. Missing numbers read as 0 and missing lists as empty lists;
// only "QEntrustRate" stays absent.
struct TickInfo {
  QString ContractNo1;  // required
  QString TAPIDTSTAMP;  // required
  double QOpeningPrice = 0;
  double QLastPrice = 0;
  double QHighPrice = 0;
  double QLowPrice = 0;
  double QTotalQty = 0;
  double QTotalTurnover = 0;
  double QAveragePrice = 0;
  QList<double> QBidPrice;
  QList<qint64> QBidQty;
  QList<double> QAskPrice;
  QList<qint64> QAskQty;
  double QChangeRate = 0;
  double QChangeValue = 0;
  double QPreClosingPrice = 0;
  double QTurnoverRatio = 0;
  double QAmplitude = 0;
  double QPeRate = 0;
  double QDynPbRate = 0;
  double QVolRatio = 0;
  double QLastQty = 0;
  double QCirculationAmount = 0;
  double QTotalShares = 0;
  double QMarketValue = 0;
  QString QMoneyType;
  std::optional<double> QEntrustRate;
  double QLimitUpPrice = 0;
  double QLimitDownPrice = 0;

  static std::optional<TickInfo> fromJson(const QJsonObject& json);
  // The keys read, in the same order; the last quantity goes under
  // "qLastQty" and an absent entrust rate is left out.
  OrderedJsonMap toJson() const;
};
