#pragma once

#include <QString>

// What the confirm dialog shows of an order, filled by the form that opens it.
struct TradeDialogInfo {
  int typeIndex = 0;  // 0 limit order, 1 TWAP, 2 VWAP, 3 Trigger
  QString typeName;
  QString stockName;
  QString stockCode;
  QString sideText;   // "（买）" or "（卖）"
  QString priceText;  // a number, or an opposite level's name
  QString numText;
  QString amountText;        // with the currency
  QString conditionText;     // Trigger only
  QString triggerPriceText;  // Trigger only
};
