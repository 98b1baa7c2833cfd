#pragma once

#include "services/bean/trade/min_change_info.h"

#include <QString>

// What an order form shows at the moment of a check or a step, read once:
// the checks take this and answer, they never touch the form.
struct CheckInput {
  const MinChangeInfo* rules = nullptr;  // none until a security is chosen
  QString priceText;                     // the limit price as typed
  QString numText;                       // the quantity, maybe with "," separators
  int scaleCount = 2;                    // decimals of the price
  int priceIndex = 0;                    // 0 limit price; 1 an opposite level
  int marketIndex = 0;                   // with priceIndex 1: 0 first level, 1 second
  double rivalPrice1 = 0;
  double rivalPrice2 = 0;
  qint64 canBuyCount = 0;     // buy: the affordable quantity
  qint64 availableCount = 0;  // sell: the sellable quantity
  qint64 rqstate = 0;         // sell: the user's lending state

  // Algorithmic orders.
  int tradeTypeIndex = 0;  // 0 limit, 1 TWAP, 2 VWAP, 3 Trigger
  QString triggerPriceText;
  QString startTime;  // "yyyy-MM-dd HH:mm"
  QString endTime;
  qint64 marketType = 0;  // the security's `type`; 3 A shares
};
