#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One securities quote as the quote server pushes it, the record that
// `EventMarket` carries to every page that shows prices. Members read as their
// wire names with a lower-case first letter (`contractNo1`, `qLastPrice`);
// an absent field reads as 0, an empty text or an empty list.
//
// Pages find their rows by `contractNo1`, the security's routing key (inner
// code, e.g. "000001_XSHG"). Bid and ask lists have whatever length the
// server sent; a price list and its quantity list match by position.
class YsHqInfo {
 public:
  QString exchangeID;
  QString commodityNo;
  QString contractNo1;
  QString currencyNo;
  QString tAPIDTSTAMP;
  double qPreSettlePrice = 0;
  qint64 qPrePositionQty = 0;
  double qOpeningPrice = 0;
  double qLastPrice = 0;
  double qHighPrice = 0;
  double qLowPrice = 0;
  double qLimitUpPrice = 0;
  double qLimitDownPrice = 0;
  qint64 qTotalQty = 0;
  double qTotalTurnover = 0;
  qint64 qPositionQty = 0;
  double qAveragePrice = 0;
  double qClosingPrice = 0;
  double qLastQty = 0;
  QList<double> qBidPrice;
  QList<qint64> qBidQty;
  QList<double> qAskPrice;
  QList<qint64> qAskQty;
  double qChangeRate = 0;
  double qChangeValue = 0;
  double qPreClosingPrice = 0;
  qint64 qTotalBidQty = 0;
  qint64 qTotalAskQty = 0;
  double qTurnoverRatio = 0;
  double qAmplitude = 0;
  double qPeRate = 0;
  double qDynPbRate = 0;
  double qVolRatio = 0;
  qint64 qCirculationAmount = 0;
  qint64 qTotalShares = 0;
  double qMarketValue = 0;
  QString qMoneyType;
  QString qIndustryInfo;
  double qLastTurnover = 0;
  double qEntrustRate = 0;
  QList<double> qBidQty2;
  QList<double> qAskQty2;
  double qTotalQty2 = 0;
};
